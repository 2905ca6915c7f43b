#include "HostDate.h"

#include <QtTest>

// Stands in for the controller: records what the host reports.
class DateSink : public QObject
{
    Q_OBJECT
public:
    QList<QDate> reports;
    Q_INVOKABLE void SetDateAndTime(int year, int month, int day) { reports << QDate(year, month, day); }
};

class TestHostDate : public QObject
{
    Q_OBJECT
private slots:
    void reportsAtStartAndOnceForEachNewDay()
    {
        DateSink sink;
        QDate day(2024, 3, 15);
        HostDate date(&sink);
        date.setSource([&] { return day; });
        QSignalSpy spy(&date, &HostDate::reported);

        date.start();
        date.check();
        date.check();
        QCOMPARE(sink.reports, QList<QDate>({QDate(2024, 3, 15)}));

        day = QDate(2024, 3, 16);
        date.check();
        date.check();
        QCOMPARE(sink.reports, QList<QDate>({QDate(2024, 3, 15), QDate(2024, 3, 16)}));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(date.lastReported(), QDate(2024, 3, 16));
    }

    void pinnedDayMovesOnWithTheClock()
    {
        DateSink sink;
        QDate day(2026, 7, 1);
        HostDate date(&sink);
        date.setSource([&] { return day; });
        date.pinTo(QDate(2024, 2, 28));
        QVERIFY(date.isPinned());

        date.start();
        day = day.addDays(1);
        date.check();
        day = day.addDays(1);
        date.check();
        QCOMPARE(sink.reports,
                 QList<QDate>({QDate(2024, 2, 28), QDate(2024, 2, 29), QDate(2024, 3, 1)}));
    }

    void invalidPinIsIgnored()
    {
        DateSink sink;
        HostDate date(&sink);
        date.setSource([] { return QDate(2024, 3, 15); });
        date.pinTo(QDate(2024, 2, 30));
        QVERIFY(!date.isPinned());
        date.start();
        QCOMPARE(sink.reports, QList<QDate>({QDate(2024, 3, 15)}));
    }

    void controllerWithoutSetDateAndTimeIsReportedNotCrashed()
    {
        QObject notAController;
        HostDate date(&notAController);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QMetaObject::invokeMethod: No such method"));
        QTest::ignoreMessage(QtWarningMsg, "reminder-host: the controller has no SetDateAndTime(int, int, int)");
        date.start();
        QVERIFY(!date.lastReported().isValid());

        HostDate orphan(nullptr);
        QTest::ignoreMessage(QtWarningMsg, "reminder-host: no controller to report the date to");
        orphan.start();
        QVERIFY(!orphan.lastReported().isValid());
    }
};

QTEST_GUILESS_MAIN(TestHostDate)
#include "tst_hostdate.moc"
