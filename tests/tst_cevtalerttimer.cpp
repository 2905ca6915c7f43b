#include "CClock.h"
#include "CEvtAlertTimer.h"

#include <QAbstractEventDispatcher>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTimerEvent>
#include <QtTest>

namespace {

const QDate kDay(2024, 3, 15);

QDateTime at(int h, int m, int s, int ms = 0, const QDate &day = kDay)
{
    return QDateTime(day, QTime(h, m, s, ms));
}

// One tick, as the event loop would deliver it; the tick ignores the id.
void tick(CEvtAlertTimer &timer)
{
    QTimerEvent ev(0);
    QCoreApplication::sendEvent(&timer, &ev);
}

QList<QAbstractEventDispatcher::TimerInfo> timersOf(QObject *o)
{
    return QAbstractEventDispatcher::instance()->registeredTimers(o);
}

} // namespace

class TestCEvtAlertTimer : public QObject
{
    Q_OBJECT
private slots:
    void init() { CClock::setNow(at(9, 30, 0)); }
    void cleanup() { CClock::reset(); }

    void interfaceForPages()
    {
        const QMetaObject &mo = CEvtAlertTimer::staticMetaObject;
        QStringList signalsInOrder, invokables;
        for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
            const QMetaMethod m = mo.method(i);
            (m.methodType() == QMetaMethod::Signal ? signalsInOrder : invokables)
                << QString::fromLatin1(m.methodSignature());
        }
        QCOMPARE(signalsInOrder, QStringList({"toevtAlertSingal()", "curDateChanged(QDate)"}));
        QCOMPARE(invokables,
                 QStringList({"setAlertTime(bool,QTime)", "clearAlertSetWhenAlertEfect()",
                              "getLastEfectAlertTimeOfToday()", "SetDateAndTime(int,int,int)",
                              "SetAlertofDefaultTime(int)", "GetAlertofDefaultTime()",
                              "SetIsEfectAlert(bool)", "GetIsEfectAlert()"}));
        const QMetaProperty p = mo.property(mo.indexOfProperty("sendAlertSignalTime"));
        QVERIFY(p.isValid());
        QVERIFY(!p.isWritable());
        QCOMPARE(QString::fromLatin1(p.notifySignal().methodSignature()), QString("toevtAlertSingal()"));
    }

    void freshTimer()
    {
        CEvtAlertTimer timer;
        QCOMPARE(timer.getLastEfectAlertTimeOfToday(), QTime(0, 0, 0, 0));
        QVERIFY(timer.getSendAlertSignalTime().isNull());
        QCOMPARE(timer.GetAlertofDefaultTime(), 15);
        QVERIFY(!timer.GetIsEfectAlert());
        const auto timers = timersOf(&timer);
        QCOMPARE(timers.size(), 1);
        QCOMPARE(timers.first().interval, 15000);
        QCOMPARE(timers.first().timerType, Qt::CoarseTimer);

        // Unarmed: ticks on the same day emit nothing.
        QSignalSpy alert(&timer, &CEvtAlertTimer::toevtAlertSingal);
        QSignalSpy date(&timer, &CEvtAlertTimer::curDateChanged);
        tick(timer);
        CClock::advance(3600);
        tick(timer);
        QCOMPARE(alert.count(), 0);
        QCOMPARE(date.count(), 0);
    }

    void firesOnlyAfterTheArmedSecond_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QTime>("armed");
        QTest::addColumn<bool>("fires");
        QTest::newRow("same second") << at(9, 30, 0, 500) << QTime(9, 30, 0) << false;
        QTest::newRow("same second, late ms") << at(9, 30, 0, 999) << QTime(9, 30, 0, 0) << false;
        QTest::newRow("armed a second ahead") << at(9, 30, 0) << QTime(9, 30, 1) << false;
        QTest::newRow("next second") << at(9, 30, 1) << QTime(9, 30, 0) << true;
        QTest::newRow("ms not counted") << at(9, 30, 1, 0) << QTime(9, 30, 0, 999) << true;
        QTest::newRow("earlier in the day") << at(9, 30, 0) << QTime(8, 0, 0) << true;
        QTest::newRow("later in the day") << at(9, 30, 0) << QTime(17, 0, 0) << false;
        QTest::newRow("midnight armed, just after") << at(0, 0, 1) << QTime(0, 0, 0) << true;
    }

    void firesOnlyAfterTheArmedSecond()
    {
        QFETCH(QDateTime, now);
        QFETCH(QTime, armed);
        QFETCH(bool, fires);
        CClock::setNow(now);
        CEvtAlertTimer timer;
        QSignalSpy alert(&timer, &CEvtAlertTimer::toevtAlertSingal);
        timer.setAlertTime(true, armed);
        tick(timer);
        QCOMPARE(alert.count(), fires ? 1 : 0);
        QCOMPARE(timer.getSendAlertSignalTime(), fires ? now.time() : QTime());
    }

    void keepsFiringUntilCleared()
    {
        CEvtAlertTimer timer;
        QTime seenAtEmit;
        connect(&timer, &CEvtAlertTimer::toevtAlertSingal, this,
                [&] { seenAtEmit = timer.property("sendAlertSignalTime").toTime(); });
        QSignalSpy alert(&timer, &CEvtAlertTimer::toevtAlertSingal);
        timer.setAlertTime(true, QTime(9, 30, 10));

        tick(timer); // 09:30:00
        QCOMPARE(alert.count(), 0);

        CClock::advance(15); // 09:30:15
        tick(timer);
        QCOMPARE(alert.count(), 1);
        QCOMPARE(seenAtEmit, QTime(9, 30, 15)); // stored before the signal

        CClock::advance(15); // 09:30:30: still armed, fires again with a fresh time
        tick(timer);
        QCOMPARE(alert.count(), 2);
        QCOMPARE(timer.getSendAlertSignalTime(), QTime(9, 30, 30));

        timer.clearAlertSetWhenAlertEfect();
        QCOMPARE(timer.getLastEfectAlertTimeOfToday(), QTime(9, 30, 30));
        CClock::advance(15);
        tick(timer);
        QCOMPARE(alert.count(), 2);
        QCOMPARE(timer.getSendAlertSignalTime(), QTime(9, 30, 30));
    }

    void disarmAndRearm()
    {
        CEvtAlertTimer timer;
        QSignalSpy alert(&timer, &CEvtAlertTimer::toevtAlertSingal);
        timer.setAlertTime(true, QTime(8, 0, 0));
        timer.setAlertTime(false, QTime(7, 0, 0));
        tick(timer);
        QCOMPARE(alert.count(), 0);

        // Re-armed with a later time: nothing until that second has passed.
        timer.setAlertTime(true, QTime(9, 31, 0));
        tick(timer);
        QCOMPARE(alert.count(), 0);
        CClock::advance(61);
        tick(timer);
        QCOMPARE(alert.count(), 1);
    }

    void clearBeforeAnyAlertGivesNullTime()
    {
        CEvtAlertTimer timer;
        timer.setAlertTime(true, QTime(10, 0, 0));
        timer.clearAlertSetWhenAlertEfect();
        QVERIFY(timer.getLastEfectAlertTimeOfToday().isNull());
    }

    void invalidArmedTimeNeverFires()
    {
        CEvtAlertTimer timer;
        QSignalSpy alert(&timer, &CEvtAlertTimer::toevtAlertSingal);
        QTest::ignoreMessage(QtDebugMsg, "CEvtAlertTimer::setAlertTime()-->>invalid alert time, it never fires");
        timer.setAlertTime(true, QTime(25, 0, 0));
        tick(timer);
        CClock::setNow(at(23, 59, 59));
        tick(timer);
        QCOMPARE(alert.count(), 0);
    }

    void dateChangeSeenByTick()
    {
        CClock::setNow(at(23, 59, 50));
        CEvtAlertTimer timer;
        QSignalSpy alert(&timer, &CEvtAlertTimer::toevtAlertSingal);
        QSignalSpy date(&timer, &CEvtAlertTimer::curDateChanged);
        timer.setAlertTime(true, QTime(23, 59, 0));
        tick(timer);
        timer.clearAlertSetWhenAlertEfect();
        QCOMPARE(timer.getLastEfectAlertTimeOfToday(), QTime(23, 59, 50));

        // Armed late and not fired before midnight: after midnight the time
        // of day lies before it, so only the date change is reported.
        timer.setAlertTime(true, QTime(23, 59, 58));
        CClock::advance(5); // 23:59:55
        tick(timer);
        CClock::advance(10); // 00:00:05 of the next day
        tick(timer);
        QCOMPARE(alert.count(), 1);
        QCOMPARE(date.count(), 1);
        QCOMPARE(date.first().first().toDate(), kDay.addDays(1));
        QCOMPARE(timer.getLastEfectAlertTimeOfToday(), QTime(0, 0, 0, 0));

        CClock::advance(15);
        tick(timer);
        QCOMPARE(date.count(), 1);
        QCOMPARE(alert.count(), 1);
    }

    void alertCheckComesBeforeDateCheck()
    {
        CClock::setNow(at(23, 59, 59));
        CEvtAlertTimer timer;
        QStringList order;
        connect(&timer, &CEvtAlertTimer::toevtAlertSingal, this, [&] { order << "alert"; });
        connect(&timer, &CEvtAlertTimer::curDateChanged, this, [&] { order << "date"; });
        timer.setAlertTime(true, QTime(0, 0, 0));
        CClock::advance(2); // 00:00:01 of the next day
        tick(timer);
        QCOMPARE(order, QStringList({"alert", "date"}));
        QCOMPARE(timer.getSendAlertSignalTime(), QTime(0, 0, 1));
    }

    void dateFromHost()
    {
        CEvtAlertTimer timer;
        QSignalSpy date(&timer, &CEvtAlertTimer::curDateChanged);
        timer.setAlertTime(true, QTime(9, 0, 0));
        tick(timer);
        timer.clearAlertSetWhenAlertEfect();
        QCOMPARE(timer.getLastEfectAlertTimeOfToday(), QTime(9, 30, 0));

        timer.SetDateAndTime(kDay.year(), kDay.month(), kDay.day());
        QCOMPARE(date.count(), 0);
        QCOMPARE(timer.getLastEfectAlertTimeOfToday(), QTime(9, 30, 0));

        timer.SetDateAndTime(2024, 3, 16);
        QCOMPARE(date.count(), 1);
        QCOMPARE(date.last().first().toDate(), QDate(2024, 3, 16));
        QCOMPARE(timer.getLastEfectAlertTimeOfToday(), QTime(0, 0, 0, 0));
        timer.SetDateAndTime(2024, 3, 16);
        QCOMPARE(date.count(), 1);

        // The host's date is not the clock's: the next tick puts it back.
        tick(timer);
        QCOMPARE(date.count(), 2);
        QCOMPARE(date.last().first().toDate(), kDay);
        tick(timer);
        QCOMPARE(date.count(), 2);
    }

    void invalidDateFromHost()
    {
        CEvtAlertTimer timer;
        QSignalSpy date(&timer, &CEvtAlertTimer::curDateChanged);
        QTest::ignoreMessage(QtDebugMsg, "CEvtAlertTimer::SetDateAndTime()-->>invalid date: 2024-13-32");
        timer.SetDateAndTime(2024, 13, 32);
        QCOMPARE(date.count(), 1);
        QVERIFY(!date.last().first().toDate().isValid());
        tick(timer);
        QCOMPARE(date.count(), 2);
        QCOMPARE(date.last().first().toDate(), kDay);
    }

    void periodFollowsEffectFlag()
    {
        CEvtAlertTimer timer;
        for (bool on : {true, true, false, false, true}) {
            timer.SetIsEfectAlert(on);
            QCOMPARE(timer.GetIsEfectAlert(), on);
            const auto timers = timersOf(&timer);
            QCOMPARE(timers.size(), 1); // the old timer is gone
            QCOMPARE(timers.first().interval, on ? 1000 : 15000);
            QCOMPARE(timers.first().timerType, Qt::CoarseTimer);
        }
    }

    void defaultAlertSettingIsHeld()
    {
        CEvtAlertTimer timer;
        timer.SetAlertofDefaultTime(60);
        QCOMPARE(timer.GetAlertofDefaultTime(), 60);
        timer.SetAlertofDefaultTime(-3);
        QCOMPARE(timer.GetAlertofDefaultTime(), -3);
    }
};

QTEST_GUILESS_MAIN(TestCEvtAlertTimer)
#include "tst_cevtalerttimer.moc"
