#ifndef CSYNCSCHEDULER_H
#define CSYNCSCHEDULER_H

#include <QObject>
#include <QTimer>

#include <functional>

struct CSyncReport;

// When the host syncs: at start, shortly after local changes (batched),
// every 15 minutes, when the network comes back, and after a failure by
// its back-off. Never two at once: a reason that comes during a sync runs
// one more once it is over. Alerts never wait for any of it.
class CSyncScheduler : public QObject
{
    Q_OBJECT

public:
    static constexpr int kAfterChangeMs = 10 * 1000;
    static constexpr int kPeriodMs = 15 * 60 * 1000;

    // run starts one sync; the host calls finished() with its report.
    explicit CSyncScheduler(std::function<void()> run, QObject *parent = nullptr);

    void started();
    void localChange();
    void networkBack();
    void finished(const CSyncReport &report);

    bool isRunning() const { return m_running; }
    // The wait the next sync was set with, in milliseconds; -1 while one
    // runs or none is due.
    int scheduledMs() const;

private:
    void runNow();
    void runIn(int ms);

    std::function<void()> m_run;
    QTimer m_timer;
    bool m_running = false;
    bool m_again = false;
    bool m_changeDue = false; // the timer runs for changes already
};

#endif
