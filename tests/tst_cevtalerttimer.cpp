#include "CClock.h"
#include "CEvtAlertTimer.h"
#include "MemberOrder.h"
#include "TestDates.h"
#include "Ticks.h"

#include <QAbstractEventDispatcher>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QDate kDay(2024, 3, 15);

// A moment of kDay, or of another day.
QDateTime at(int h, int m, int s, int ms = 0, const QDate &day = kDay)
{
    return ::at(day, h, m, s, ms);
}

void tick(CEvtAlertTimer &timer)
{
    deliverTick(&timer);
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
        // The pages' members first, in their order; the additions after.
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Signal,
                                {"toevtAlertSingal()", "curDateChanged(QDate)", "alertDateTimeChanged()",
                                 "clockJumped(int)"});
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Invokable,
                                {"setAlertTime(bool,QTime)", "clearAlertSetWhenAlertEfect()",
                                 "getLastEfectAlertTimeOfToday()", "SetDateAndTime(int,int,int)",
                                 "SetAlertofDefaultTime(int)", "GetAlertofDefaultTime()", "SetIsEfectAlert(bool)",
                                 "GetIsEfectAlert()", "setAlertDateTime(QDateTime)"});
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Property, {"sendAlertSignalTime"});
        const QMetaProperty p = mo.property(mo.indexOfProperty("sendAlertSignalTime"));
        QVERIFY(p.isValid());
        QVERIFY(!p.isWritable());
        QCOMPARE(QString::fromLatin1(p.notifySignal().methodSignature()), QString("toevtAlertSingal()"));
        const QMetaProperty armed = mo.property(mo.indexOfProperty("alertDateTime"));
        QVERIFY(armed.isWritable());
        QCOMPARE(QString::fromLatin1(armed.notifySignal().methodSignature()), QString("alertDateTimeChanged()"));
        const QMetaProperty sent = mo.property(mo.indexOfProperty("sendAlertSignalDateTime"));
        QVERIFY(sent.isValid());
        QVERIFY(!sent.isWritable());
        QCOMPARE(QString::fromLatin1(sent.notifySignal().methodSignature()), QString("toevtAlertSingal()"));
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

    // One moment of one day, unlike a time of day, knows its date.
    void firesAtOrPastAMoment_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("armed");
        QTest::addColumn<bool>("fires");
        const QDate yesterday = kDay.addDays(-1), tomorrow = kDay.addDays(1);
        QTest::newRow("at the instant") << at(9, 30, 0) << at(9, 30, 0) << true;
        QTest::newRow("a millisecond before") << at(9, 29, 59, 999) << at(9, 30, 0) << false;
        QTest::newRow("within its second") << at(9, 30, 0, 400) << at(9, 30, 0) << true;
        QTest::newRow("yesterday, later time of day") << at(9, 30, 0) << at(23, 0, 0, 0, yesterday) << true;
        QTest::newRow("a week ago") << at(9, 30, 0) << at(9, 30, 0, 0, kDay.addDays(-7)) << true;
        QTest::newRow("tomorrow, earlier time of day") << at(9, 30, 0) << at(8, 0, 0, 0, tomorrow) << false;
        QTest::newRow("later today") << at(9, 30, 0) << at(17, 0, 0) << false;
        QTest::newRow("same instant in UTC") << at(9, 30, 0) << at(9, 30, 0).toUTC() << true;
    }

    void firesAtOrPastAMoment()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, armed);
        QFETCH(bool, fires);
        CClock::setNow(now);
        CEvtAlertTimer timer;
        QSignalSpy alert(&timer, &CEvtAlertTimer::toevtAlertSingal);
        timer.setAlertDateTime(armed);
        QCOMPARE(timer.getAlertDateTime(), armed);
        tick(timer);
        QCOMPARE(alert.count(), fires ? 1 : 0);
        QCOMPARE(timer.getSendAlertSignalDateTime(), fires ? now : QDateTime());
        QCOMPARE(timer.getSendAlertSignalTime(), fires ? now.time() : QTime());
    }

    // Armed late in the evening and not fired before midnight: a moment
    // still fires after it, where a time of day would lie ahead again.
    void momentFiresAcrossMidnight()
    {
        CClock::setNow(at(23, 59, 50));
        CEvtAlertTimer timer;
        QSignalSpy alert(&timer, &CEvtAlertTimer::toevtAlertSingal);
        QSignalSpy date(&timer, &CEvtAlertTimer::curDateChanged);
        QSignalSpy armedChanged(&timer, &CEvtAlertTimer::alertDateTimeChanged);
        timer.setAlertDateTime(at(23, 59, 58));
        QCOMPARE(armedChanged.count(), 1);
        timer.setAlertDateTime(at(23, 59, 58));
        QCOMPARE(armedChanged.count(), 1); // unchanged

        CClock::advance(5); // 23:59:55
        tick(timer);
        QCOMPARE(alert.count(), 0);
        CClock::advance(10); // 00:00:05 of the next day
        tick(timer);
        QCOMPARE(alert.count(), 1);
        QCOMPARE(date.count(), 1);
        QCOMPARE(timer.getSendAlertSignalDateTime(), at(0, 0, 5, 0, kDay.addDays(1)));

        // Still armed: fires on every tick until the pages clear it.
        CClock::advance(15);
        tick(timer);
        QCOMPARE(alert.count(), 2);
        timer.clearAlertSetWhenAlertEfect();
        QCOMPARE(timer.getLastEfectAlertTimeOfToday(), QTime(0, 0, 20));
        QVERIFY(timer.getAlertDateTime().isNull());
        QCOMPARE(armedChanged.count(), 2);
        CClock::advance(15);
        tick(timer);
        QCOMPARE(alert.count(), 2);
    }

    // The two ways of arming replace each other; a null moment disarms.
    void armingKindsReplaceEachOther()
    {
        CEvtAlertTimer timer; // 09:30:00
        QSignalSpy alert(&timer, &CEvtAlertTimer::toevtAlertSingal);
        QSignalSpy armedChanged(&timer, &CEvtAlertTimer::alertDateTimeChanged);

        timer.setAlertDateTime(at(8, 0, 0, 0, kDay.addDays(1)));
        timer.setAlertTime(true, QTime(8, 0, 0)); // a time of day: passed today
        QVERIFY(timer.getAlertDateTime().isNull());
        QCOMPARE(armedChanged.count(), 2);
        tick(timer);
        QCOMPARE(alert.count(), 1);

        timer.setAlertDateTime(at(8, 0, 0, 0, kDay.addDays(1)));
        tick(timer);
        QCOMPARE(alert.count(), 1);

        timer.setAlertDateTime(at(9, 0, 0));
        timer.setAlertDateTime(QDateTime());
        QVERIFY(timer.getAlertDateTime().isNull());
        tick(timer);
        QCOMPARE(alert.count(), 1);

        timer.setAlertDateTime(at(9, 0, 0));
        timer.setAlertTime(false, QTime());
        QVERIFY(timer.getAlertDateTime().isNull());
        tick(timer);
        QCOMPARE(alert.count(), 1);

        // Written as the property from the pages.
        QVERIFY(timer.setProperty("alertDateTime", at(9, 0, 0)));
        tick(timer);
        QCOMPARE(alert.count(), 2);
    }

    void invalidMomentDisarms()
    {
        CEvtAlertTimer timer;
        QSignalSpy alert(&timer, &CEvtAlertTimer::toevtAlertSingal);
        timer.setAlertDateTime(at(9, 0, 0));
        QTest::ignoreMessage(QtDebugMsg, "CEvtAlertTimer::setAlertDateTime()-->>invalid alert moment, disarmed");
        timer.setAlertDateTime(QDateTime(QDate(2024, 2, 30), QTime(9, 0)));
        QVERIFY(timer.getAlertDateTime().isNull());
        tick(timer);
        QCOMPARE(alert.count(), 0);
    }

    // How far the clock moved between two ticks against the real time that
    // passed: time that passes (advance) is never a jump, however late the
    // tick; a clock that is set (setNow) has jumped when it ran ahead by more
    // than a tick and the slack, or went back at all. Sleep looks like a
    // forward set.
    void clockJumps_data()
    {
        QTest::addColumn<bool>("effect"); // 1000 ms ticks instead of 15000 ms
        QTest::addColumn<bool>("passes"); // real time passes with the clock
        QTest::addColumn<qint64>("stepMs");
        QTest::addColumn<int>("jump"); // 0: none
        QTest::newRow("unchanged") << false << false << qint64(0) << 0;
        QTest::newRow("set a tick on") << false << false << qint64(15000) << 0;
        QTest::newRow("set within the slack") << false << false << qint64(17000) << 0;
        QTest::newRow("set beyond the slack") << false << false << qint64(17600) << 18;
        QTest::newRow("set 23:00 to 01:00") << false << false << qint64(7200000) << 7200;
        QTest::newRow("a week asleep") << false << false << qint64(7 * 86400000LL) << 7 * 86400;
        QTest::newRow("set back half a second") << false << false << qint64(-500) << -1;
        QTest::newRow("set back a second") << false << false << qint64(-1000) << -1;
        QTest::newRow("set back an hour") << false << false << qint64(-3600000) << -3600;
        QTest::newRow("fast ticks, set a tick on") << true << false << qint64(1000) << 0;
        QTest::newRow("fast ticks, set within the slack") << true << false << qint64(3000) << 0;
        QTest::newRow("fast ticks, set a coarse tick on") << true << false << qint64(15000) << 15;
        QTest::newRow("a tick an hour late") << false << true << qint64(3600000) << 0;
        QTest::newRow("fast ticks, a tick a minute late") << true << true << qint64(60000) << 0;
    }

    void clockJumps()
    {
        QFETCH(bool, effect);
        QFETCH(bool, passes);
        QFETCH(qint64, stepMs);
        QFETCH(int, jump);
        CEvtAlertTimer timer;
        timer.SetIsEfectAlert(effect);
        QSignalSpy jumped(&timer, &CEvtAlertTimer::clockJumped);
        tick(timer);
        if (passes)
            CClock::advance(stepMs / 1000);
        else
            CClock::setNow(CClock::now().addMSecs(stepMs));
        tick(timer);
        tick(timer); // measured from the last tick, not from the start
        QCOMPARE(jumped.count(), jump ? 1 : 0);
        if (jump)
            QCOMPARE(jumped.first().first().toInt(), jump);
    }

    // The real time the jumps are measured against: under a pin only
    // advance() moves it, and it does not go back when the pin ends.
    void realTimeUnderAPin()
    {
        CClock::reset();
        const qint64 before = CClock::elapsedMs();
        CClock::setNow(at(9, 30, 0));
        const qint64 pinned = CClock::elapsedMs();
        QVERIFY(pinned >= before);
        CClock::setNow(at(7, 0, 0));
        QCOMPARE(CClock::elapsedMs(), pinned);
        CClock::advance(60);
        QCOMPARE(CClock::elapsedMs(), pinned + 60000);
        CClock::reset();
        QVERIFY(CClock::elapsedMs() >= pinned + 60000); // never back when a pin ends
    }

    // A new phase of the ticks begins when the period is set: the wait
    // since the tick before it is no jump.
    void periodChangeIsNoJump()
    {
        CEvtAlertTimer timer;
        QSignalSpy jumped(&timer, &CEvtAlertTimer::clockJumped);
        tick(timer);
        CClock::advance(14);
        timer.SetIsEfectAlert(false);
        CClock::advance(15);
        tick(timer);
        QCOMPARE(jumped.count(), 0);
    }

    // The jump is told first, so a listener that re-arms from the store is
    // heard by the same tick; the alert and the date follow.
    void forwardJumpOverAnArmedMoment_data()
    {
        QTest::addColumn<bool>("moment");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("a moment fires") << true
                                        << QStringList({"jump 7200", "alert 2024-03-16 01:00", "date 2024-03-16"});
        // A time of day of 23:30 lies ahead again at 01:00.
        QTest::newRow("a time of day does not") << false << QStringList({"jump 7200", "date 2024-03-16"});
    }

    void forwardJumpOverAnArmedMoment()
    {
        QFETCH(bool, moment);
        QFETCH(QStringList, heard);
        CClock::setNow(at(23, 0, 0));
        CEvtAlertTimer timer;
        QStringList order;
        connect(&timer, &CEvtAlertTimer::clockJumped, this, [&](int s) { order << QStringLiteral("jump %1").arg(s); });
        connect(&timer, &CEvtAlertTimer::toevtAlertSingal, this, [&] {
            order << "alert " + timer.getSendAlertSignalDateTime().toString("yyyy-MM-dd hh:mm");
        });
        connect(&timer, &CEvtAlertTimer::curDateChanged, this,
                [&](QDate d) { order << "date " + d.toString("yyyy-MM-dd"); });
        if (moment)
            timer.setAlertDateTime(at(23, 30, 0));
        else
            timer.setAlertTime(true, QTime(23, 30, 0));
        tick(timer);
        CClock::setNow(at(1, 0, 0, 0, kDay.addDays(1)));
        tick(timer);
        QCOMPARE(order, heard);
    }

    void rearmedOnTheJumpCountsAtOnce()
    {
        CEvtAlertTimer timer;
        QSignalSpy alert(&timer, &CEvtAlertTimer::toevtAlertSingal);
        connect(&timer, &CEvtAlertTimer::clockJumped, this, [&] { timer.setAlertDateTime(at(10, 0, 0)); });
        CClock::setNow(at(10, 30, 0));
        tick(timer);
        QCOMPARE(alert.count(), 1);
    }

    // The system's notice of a set clock runs the tick's work at once: the
    // jump is told and an alert it passed comes without waiting for a tick.
    void setClockCheckedAtOnce()
    {
        CEvtAlertTimer timer;
        QSignalSpy jumped(&timer, &CEvtAlertTimer::clockJumped);
        QSignalSpy alert(&timer, &CEvtAlertTimer::toevtAlertSingal);
        timer.setAlertDateTime(at(10, 0, 0));
        CClock::setNow(at(10, 30, 0));
        timer.checkClockNow();
        QCOMPARE(jumped.count(), 1);
        QCOMPARE(jumped.at(0).at(0).toInt(), 3600);
        QCOMPARE(alert.count(), 1);
        QCOMPARE(timer.getSendAlertSignalDateTime(), at(10, 30, 0));
    }

    // Fired and not yet cleared when the clock goes back an hour: the alert
    // must not come again when the clock passes it a second time. One not
    // yet fired stays armed.
    void noRefireAfterBackwardJump_data()
    {
        QTest::addColumn<bool>("moment");
        QTest::newRow("moment") << true;
        QTest::newRow("time of day") << false;
    }

    void noRefireAfterBackwardJump()
    {
        QFETCH(bool, moment);
        CClock::setNow(at(9, 20, 5));
        CEvtAlertTimer timer;
        QSignalSpy alert(&timer, &CEvtAlertTimer::toevtAlertSingal);
        QSignalSpy jumped(&timer, &CEvtAlertTimer::clockJumped);
        auto arm = [&](const QTime &t) {
            if (moment)
                timer.setAlertDateTime(at(t.hour(), t.minute(), t.second()));
            else
                timer.setAlertTime(true, t);
        };
        arm(QTime(9, 25, 0));
        auto runTo = [&](const QDateTime &end) {
            while (CClock::now() < end) {
                CClock::advance(15);
                tick(timer);
            }
        };
        runTo(at(9, 25, 5));
        QCOMPARE(alert.count(), 1);

        CClock::setNow(at(8, 25, 5));
        tick(timer);
        QCOMPARE(jumped.count(), 1);
        QCOMPARE(jumped.first().first().toInt(), -3600);
        runTo(at(9, 40, 0));
        QCOMPARE(alert.count(), 1);
        QCOMPARE(jumped.count(), 1);

        // Armed for 10:00 and sent back before it: it still comes, once.
        arm(QTime(10, 0, 0));
        CClock::setNow(at(8, 30, 5));
        tick(timer);
        QCOMPARE(jumped.count(), 2);
        runTo(at(10, 0, 5));
        QCOMPARE(alert.count(), 2);
        QCOMPARE(timer.getSendAlertSignalTime(), QTime(10, 0, 5));
    }

    // After 09:25 was served and the clock went back an hour, the pages'
    // "alerts after the last served" starts from where the clock stands, so
    // an alert saved for 08:55 is armed.
    void lastServedFollowsTheClockBack()
    {
        CClock::setNow(at(9, 25, 0));
        CEvtAlertTimer timer;
        timer.setAlertTime(true, QTime(9, 25, 0));
        CClock::advance(5);
        tick(timer);
        timer.clearAlertSetWhenAlertEfect();
        QCOMPARE(timer.getLastEfectAlertTimeOfToday(), QTime(9, 25, 5));

        CClock::setNow(at(8, 25, 10));
        tick(timer);
        QCOMPARE(timer.getLastEfectAlertTimeOfToday(), QTime(8, 25, 10));
        QVERIFY(QTime(8, 55, 0) > timer.getLastEfectAlertTimeOfToday());

        // Forward again: only clearing moves it on.
        CClock::setNow(at(9, 0, 0));
        tick(timer);
        QCOMPARE(timer.getLastEfectAlertTimeOfToday(), QTime(8, 25, 10));
    }

    // Fired at 00:05, not yet answered, the clock goes back to 23:50 of the
    // day before: the day is reported back and forth, the alert not again.
    void jumpBackAcrossMidnight()
    {
        const QDate next = kDay.addDays(1);
        CClock::setNow(at(0, 4, 50, 0, next));
        CEvtAlertTimer timer;
        QSignalSpy alert(&timer, &CEvtAlertTimer::toevtAlertSingal);
        QSignalSpy date(&timer, &CEvtAlertTimer::curDateChanged);
        QSignalSpy jumped(&timer, &CEvtAlertTimer::clockJumped);
        timer.setAlertDateTime(at(0, 5, 0, 0, next));
        CClock::setNow(at(0, 5, 0, 0, next));
        tick(timer);
        QCOMPARE(alert.count(), 1);

        CClock::setNow(at(23, 50, 0));
        tick(timer);
        QCOMPARE(jumped.count(), 1);
        QCOMPARE(jumped.first().first().toInt(), -15 * 60);
        QCOMPARE(date.count(), 1);
        QCOMPARE(date.last().first().toDate(), kDay);
        QVERIFY(timer.getAlertDateTime().isNull());

        while (CClock::now() < at(0, 10, 0, 0, next)) {
            CClock::advance(15);
            tick(timer);
        }
        QCOMPARE(alert.count(), 1);
        QCOMPARE(date.count(), 2);
        QCOMPARE(date.last().first().toDate(), next);
        QCOMPARE(jumped.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCEvtAlertTimer)
#include "tst_cevtalerttimer.moc"
