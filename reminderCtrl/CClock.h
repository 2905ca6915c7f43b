#ifndef CCLOCK_H
#define CCLOCK_H

#include <QDate>
#include <QDateTime>
#include <QTime>

// The library's only source of "now". Tests pin it with setNow(); the
// pinned moment moves with the wall clock only if they say so.
class CClock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static QTime timeOfDay() { return now().time(); }

    // Pin "now" to a fixed local moment (until reset()).
    static void setNow(const QDateTime &moment);
    // Move a pinned "now" by secs seconds; no effect when not pinned.
    static void advance(qint64 secs);
    static void reset();
    static bool isPinned();
};

#endif
