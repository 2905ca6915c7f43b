/*
 * Runs one sync at a time and holds one timer for the next. runNow() sets m_running and calls
 * m_run; only finished() clears it and sets the timer again, so the host has to answer each run
 * with finished(), or later reasons do no more than set m_again.
 */
#include "CSyncScheduler.h"

#include "CCalDavSync.h"

CSyncScheduler::CSyncScheduler(std::function<void()> run, QObject *parent) : QObject(parent), m_run(std::move(run))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CSyncScheduler::runNow);
}

void CSyncScheduler::started()
{
    runNow();
}

void CSyncScheduler::localChange()
{
    if (m_running) {
        m_again = true;
        return;
    }
    // Changes in a row (a series edited, several taps) go up together: a
    // sync due within the wait carries them; later changes do not postpone it.
    if (m_changeDue || (m_timer.isActive() && m_timer.remainingTime() <= kAfterChangeMs))
        return;
    runIn(kAfterChangeMs);
    m_changeDue = true;
}

void CSyncScheduler::networkBack()
{
    if (m_running)
        m_again = true;
    else
        runNow();
}

void CSyncScheduler::finished(const CSyncReport &report)
{
    m_running = false;
    if (m_again) {
        m_again = false;
        // A back-off of 60 s waits 60000 ms; one of 5 s is raised to 10000 ms.
        runIn(report.ok ? kAfterChangeMs : qMax(kAfterChangeMs, report.retryAfterSecs * 1000));
        return;
    }
    // A back-off beyond the period is cut to it: 3600 s gives 900000 ms.
    if (!report.ok && report.retryAfterSecs > 0)
        runIn(qMin(kPeriodMs, report.retryAfterSecs * 1000));
    else
        runIn(kPeriodMs);
}

int CSyncScheduler::scheduledMs() const
{
    return m_running || !m_timer.isActive() ? -1 : m_timer.interval();
}

void CSyncScheduler::runNow()
{
    m_timer.stop();
    m_changeDue = false;
    if (m_running) {
        m_again = true;
        return;
    }
    // Set before the call, so that a run that calls finished() at once does not end up marked as
    // running.
    m_running = true;
    m_run();
}

void CSyncScheduler::runIn(int ms)
{
    m_changeDue = false;
    m_timer.start(ms);
}
