#ifndef CEVTLISTEXTRA_H
#define CEVTLISTEXTRA_H

#include <QDateTime>

// What a list entry knows beyond its event: when its alert was due and
// whether it is shown late. Filled by the store where it knows; the
// defaults read as "no due moment, not late".
struct CEvtListExtra
{
    QDateTime dueMoment;
    bool isLate = false;
    // A one-time event marked served because its alert was missed.
    bool missed = false;
};

#endif
