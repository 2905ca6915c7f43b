#include "CClock.h"

namespace {
QDateTime g_pinned;
}

QDateTime CClock::now()
{
    return g_pinned.isValid() ? g_pinned : QDateTime::currentDateTime();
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
