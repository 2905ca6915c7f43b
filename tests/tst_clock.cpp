/*
 * Checks the clock the program takes its time from: setNow pins a moment that advance moves on by
 * seconds, startAt sets a moment from which time keeps running, and reset removes the pin.
 */
#include "CClock.h"

#include <QtTest>

class TestClock : public QObject
{
    Q_OBJECT
private slots:
    void pinnedMomentIsNow()
    {
        const QDateTime t(QDate(2024, 3, 15), QTime(10, 0, 0));
        CClock::setNow(t);
        QCOMPARE(CClock::now(), t);
        QCOMPARE(CClock::today(), QDate(2024, 3, 15));
        CClock::advance(86400);
        QCOMPARE(CClock::today(), QDate(2024, 3, 16));
        QCOMPARE(CClock::timeOfDay(), QTime(10, 0, 0));
        CClock::reset();
        QVERIFY(!CClock::isPinned());
        QVERIFY(qAbs(CClock::now().secsTo(QDateTime::currentDateTime())) < 5);
    }

    void startedClockKeepsRunning()
    {
        const QDateTime start(QDate(2030, 6, 1), QTime(23, 59, 0));
        CClock::startAt(start);
        const qint64 drift = start.secsTo(CClock::now());
        QVERIFY(drift >= 0 && drift < 5);
        CClock::setNow(QDateTime(QDate(2024, 1, 1), QTime(0, 0))); // a pin still wins
        QCOMPARE(CClock::today(), QDate(2024, 1, 1));
        CClock::reset();
        // Removing the pin brings back the started clock, which has run on from 23:59. If midnight
        // passed meanwhile, the hour is below 23 and 2 June is expected instead of 1 June.
        QCOMPARE(CClock::today(), QDate(2030, 6, 1).addDays(CClock::timeOfDay() < QTime(23, 0) ? 1 : 0));
        CClock::startAt(QDateTime());
        QVERIFY(qAbs(CClock::now().secsTo(QDateTime::currentDateTime())) < 5);
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
