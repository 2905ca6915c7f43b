/*
 * Supplies the current moment and a separate count of elapsed milliseconds, either running or
 * frozen by a pin, all kept in file-wide state. A valid pin wins over the start offset, which
 * comes from startAt() or, failing that, from the environment at the first unpinned now(). Ending
 * a pin rebases the elapsed count so that it carries on from its frozen value.
 */
#include "CClock.h"

#include "ReminderDomain.h"
#include "ReminderLog.h"

#include <QElapsedTimer>
#include <QtGlobal>

namespace {

QDateTime g_pinned;
qint64 g_offsetMs = 0;
bool g_offsetRead = false;
// Real time: the monotonic clock plus an offset that keeps it from going
// back when a pin ends; frozen at g_pinnedElapsedMs while pinned.
qint64 g_elapsedOffsetMs = 0;
qint64 g_pinnedElapsedMs = 0;

qint64 monotonicMs()
{
    static QElapsedTimer since;
    if (!since.isValid())
        since.start();
    return since.elapsed();
}

void readStartFromEnvironment()
{
    if (g_offsetRead)
        return;
    // Set before parsing, so a missing or bad value is looked at and warned about once.
    g_offsetRead = true;
    const QString text = qEnvironmentVariable("REMINDER_NOW");
    if (text.isEmpty())
        return;
    const QDateTime start = QDateTime::fromString(text, Qt::ISODate);
    if (start.isValid() && !ReminderDomain::isNavigableYear(start.date().year()))
        qCWarning(lcReminder, "CClock: REMINDER_NOW=\"%s\" lies outside %d-01-01..%d-12-31; the clock runs on system time",
                  qPrintable(text), ReminderDomain::kFirstYear, ReminderDomain::kLastYear);
    else if (start.isValid())
        g_offsetMs = QDateTime::currentDateTime().msecsTo(start);
    else
        qCWarning(lcReminder, "CClock: REMINDER_NOW=\"%s\" is not yyyy-MM-ddThh:mm[:ss]; the clock runs on system time",
                  qPrintable(text));
}

} // namespace

QDateTime CClock::now()
{
    if (g_pinned.isValid())
        return g_pinned;
    readStartFromEnvironment();
    const QDateTime wall = QDateTime::currentDateTime();
    return g_offsetMs ? wall.addMSecs(g_offsetMs) : wall;
}

void CClock::setNow(const QDateTime &moment)
{
    // Only the first pin freezes the elapsed count; pinning again moves the date and leaves it
    // alone.
    if (!g_pinned.isValid())
        g_pinnedElapsedMs = monotonicMs() + g_elapsedOffsetMs;
    g_pinned = moment;
    // An invalid moment ends the pin, as reset() does.
    if (!g_pinned.isValid())
        g_elapsedOffsetMs = g_pinnedElapsedMs - monotonicMs();
}

void CClock::advance(qint64 secs)
{
    if (!g_pinned.isValid())
        return;
    g_pinned = g_pinned.addSecs(secs);
    // Moving back changes the date only: elapsed time does not run backwards.
    if (secs > 0)
        g_pinnedElapsedMs += secs * 1000;
}

void CClock::reset()
{
    if (g_pinned.isValid())
        g_elapsedOffsetMs = g_pinnedElapsedMs - monotonicMs();
    g_pinned = QDateTime();
}

bool CClock::isPinned()
{
    return g_pinned.isValid();
}

void CClock::startAt(const QDateTime &moment)
{
    // Keeps a later now() from replacing this offset with the one from the environment.
    g_offsetRead = true;
    g_offsetMs = moment.isValid() ? QDateTime::currentDateTime().msecsTo(moment) : 0;
}

qint64 CClock::elapsedMs()
{
    return g_pinned.isValid() ? g_pinnedElapsedMs : monotonicMs() + g_elapsedOffsetMs;
}
