#ifndef CREPEATRULE_H
#define CREPEATRULE_H

#include <QDate>

// On which days an event of a repeat kind occurs, given its start date. The
// same rules as the day queries of the event table, for code that decides
// in memory.
class CRepeatRule
{
public:
    static bool occursOn(int repeatSet, const QDate &startDate, const QDate &day);
};

#endif
