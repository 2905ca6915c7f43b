/*
 * Checks that a HostDate reports the day to its controller at the start and again only when its
 * source gives another day. The tests change what the source returns and call check() themselves,
 * so none waits for a timer or for midnight. The source is a lambda or the library clock read
 * through a CCalendar, and the receiver is a DateSink, an object without the expected method, or
 * null. CClock is static state, so a test that sets it has to put it back.
 */
#include "CCalendar.h"
#include "CClock.h"
#include "HostDate.h"

#include <QtTest>

// Stands in for the controller: records what the host reports.
class DateSink : public QObject
{
    Q_OBJECT
public:
    QList<QDate> reports;
    // Q_INVOKABLE makes the method callable by name through the meta-object, without the caller
    // knowing this class.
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
        // The lambda holds day by reference, so assigning to day below is enough to move the
        // source on.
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

    // The day is the library clock's however it was set: pinned by a test,
    // or running from a start (REMINDER_NOW, --date); and it moves on at
    // midnight by that clock, not by the system's.
    void followsTheLibraryClockAcrossMidnight_data()
    {
        QTest::addColumn<bool>("pinned");
        QTest::newRow("pinned clock") << true;
        QTest::newRow("clock running from a start") << false;
    }

    void followsTheLibraryClockAcrossMidnight()
    {
        QFETCH(bool, pinned);
        // Two seconds before and three after midnight, across a change of year. The clock is set
        // from one to the other instead of waiting; when it runs, the first checks have to be done
        // within those two seconds.
        const QDateTime evening(QDate(2031, 12, 31), QTime(23, 59, 58));
        const QDateTime morning(QDate(2032, 1, 1), QTime(0, 0, 3));
        auto setClock = [pinned](const QDateTime &t) { pinned ? CClock::setNow(t) : CClock::startAt(t); };
        setClock(evening);

        DateSink sink;
        CCalendar calendar;
        HostDate date(&sink);
        date.setSource(HostDate::libraryClock(&calendar));
        date.start();
        date.check();
        QCOMPARE(sink.reports, QList<QDate>({QDate(2031, 12, 31)}));

        setClock(morning);
        date.check();
        date.check();
        QCOMPARE(sink.reports, QList<QDate>({QDate(2031, 12, 31), QDate(2032, 1, 1)}));
        // Takes back both ways of setting the clock, as the next row or test, which may expect the
        // system date, runs in the same process.
        CClock::reset();
        CClock::startAt(QDateTime());
    }

    void withoutACalendarTheSystemDateCounts()
    {
        DateSink sink;
        auto *calendar = new CCalendar;
        HostDate date(&sink);
        date.setSource(HostDate::libraryClock(calendar));
        // Deleted before the source is first asked: the source must notice that and not touch the
        // dead object.
        delete calendar;
        date.start();
        QCOMPARE(sink.reports, QList<QDate>({QDate::currentDate()}));

        QObject notACalendar;
        HostDate other(&sink);
        other.setSource(HostDate::libraryClock(&notACalendar));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QMetaObject::invokeMethod: No such method"));
        QCOMPARE(other.today(), QDate::currentDate());
    }

    void controllerWithoutSetDateAndTimeIsReportedNotCrashed()
    {
        QObject notAController;
        HostDate date(&notAController);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QMetaObject::invokeMethod: No such method"));
        // Expected warnings are announced before the call, and Qt Test fails the test if one does
        // not come. A report that reached nobody must not count, so lastReported() stays invalid.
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
