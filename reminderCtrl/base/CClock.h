#ifndef CCLOCK_H
#define CCLOCK_H

#include <QDate>
#include <QDateTime>
#include <QTime>

// The library's only source of "now". Tests pin it with setNow(); the
// pinned moment moves only when they say so. A demo started with
// REMINDER_NOW=yyyy-MM-ddThh:mm[:ss] runs from that moment on at the pace of
// the wall clock, so that alerts still come due.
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
    // Run from moment on at the pace of the wall clock (no pin).
    static void startAt(const QDateTime &moment);

    // Real time in milliseconds from an arbitrary start, to tell a clock
    // that was set from time that passed. While pinned only advance() moves
    // it: setNow() sets the clock.
    static qint64 elapsedMs();
};

#endif
