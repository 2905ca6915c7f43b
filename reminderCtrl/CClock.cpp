/*
 * Supplies the current time: a pinned moment while one is set, else the wall clock plus an offset.
 * The offset comes from startAt() or, at the first unpinned now(), from REMINDER_NOW, and shifted
 * time keeps running with the wall clock.
 */
#include "CClock.h"

#include <QtGlobal>

namespace {

QDateTime g_pinned;
qint64 g_offsetMs = 0;
bool g_offsetRead = false;

void readStartFromEnvironment()
{
    if (g_offsetRead)
        return;
    g_offsetRead = true;
    const QString text = qEnvironmentVariable("REMINDER_NOW");
    if (text.isEmpty())
        return;
    const QDateTime start = QDateTime::fromString(text, Qt::ISODate);
    if (start.isValid())
        g_offsetMs = QDateTime::currentDateTime().msecsTo(start);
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
    g_pinned = moment;
}

void CClock::advance(qint64 secs)
{
    if (g_pinned.isValid())
        g_pinned = g_pinned.addSecs(secs);
}

void CClock::reset()
{
    g_pinned = QDateTime();
}

bool CClock::isPinned()
{
    return g_pinned.isValid();
}

void CClock::startAt(const QDateTime &moment)
{
    // Marked as read so that a later now() does not replace this offset with the environment's.
    g_offsetRead = true;
    g_offsetMs = moment.isValid() ? QDateTime::currentDateTime().msecsTo(moment) : 0;
}
