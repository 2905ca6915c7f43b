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
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
