// When syncs run: at start, batched after changes, every 15 minutes, when
// the network is back, by the back-off after a failure; never two at once.
#include "CCalDavSync.h"
#include "CSyncScheduler.h"

#include <QtTest>

class TestSyncScheduler : public QObject
{
    Q_OBJECT

private slots:
    void schedule_data();
    void schedule();
};

void TestSyncScheduler::schedule_data()
{
    // Steps: s start, c change, n network back, o a sync ends well,
    // f<secs> a sync ends failed with that back-off.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("next"); // the wait set, ms; -1: none (one runs)
    const int wait = CSyncScheduler::kAfterChangeMs;
    const int period = CSyncScheduler::kPeriodMs;
    QTest::newRow("start syncs at once") << QStringList{"s"} << 1 << -1;
    QTest::newRow("then every 15 minutes") << QStringList{"s", "o"} << 1 << period;
    QTest::newRow("changes wait and go together") << QStringList{"s", "o", "c", "c", "c"} << 1 << wait;
    QTest::newRow("a change during a sync: one more after it") << QStringList{"s", "c", "c", "o"} << 1 << wait;
    QTest::newRow("failed: the back-off") << QStringList{"s", "f60"} << 1 << 60000;
    QTest::newRow("failed long: at most the period") << QStringList{"s", "f3600"} << 1 << period;
    QTest::newRow("network back syncs at once") << QStringList{"s", "f60", "n"} << 2 << -1;
    QTest::newRow("network back during a sync: not twice") << QStringList{"s", "n", "n"} << 1 << -1;
}

void TestSyncScheduler::schedule()
{
    QFETCH(QStringList, steps);
    QFETCH(int, runs);
    QFETCH(int, next);
    int ran = 0;
    CSyncScheduler s([&ran] { ++ran; });
    for (const QString &step : qAsConst(steps)) {
        if (step == QLatin1String("s"))
            s.started();
        else if (step == QLatin1String("c"))
            s.localChange();
        else if (step == QLatin1String("n"))
            s.networkBack();
        else {
            CSyncReport r;
            r.ok = step == QLatin1String("o");
            r.retryAfterSecs = r.ok ? 0 : step.mid(1).toInt();
            s.finished(r);
        }
    }
    QCOMPARE(ran, runs);
    QCOMPARE(s.scheduledMs(), next);
}

QTEST_GUILESS_MAIN(TestSyncScheduler)
#include "tst_syncscheduler.moc"
