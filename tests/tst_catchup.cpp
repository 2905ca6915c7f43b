// Alerts that pass while the device is off, asleep or while its clock moves:
// each boot is a new controller on the same file with the pages' real alert
// cycle (host/pages/AlertCycle.qml) on top, the clock pinned. What the alert
// list holds after the boot or the jump, whether marked late, what the store
// holds once it is answered, and that nothing comes twice.
//
// "E 2024-03-04 09:25 late" is an entry for event E whose alert was due on
// 4 March at 09:25 and came more than half a minute after that; the due
// moments are read off the calendar and the events' settings.
#include "AlertCycleHarness.h"
#include "CCalendar.h"
#include "CClock.h"
#include "CEvent.h"
#include "CEvtAlertTimer.h"
#include "CEvtListModel.h"
#include "CEvtManage.h"
#include "CEvtRecord.h"
#include "CMissedPack.h"
#include "LogCapture.h"
#include "RowBuilders.h"
#include "TestDb.h"

#include <QQmlComponent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

QDateTime at(int y, int m, int d, int h, int min, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// One stored event: a fresh row, served up to servedUntil when it is given
// (a repeating event's triggeredDate), snoozed to again when that is given.
struct Stored {
    QString title;
    int kind = 0;
    QDateTime start;
    int alertMins = 5;
    QDate servedUntil;
    QDateTime again;
};
using StoredList = QList<Stored>;

int store(const TestDb &db, const Stored &s)
{
    QStringList row = freshRow(s.title, s.kind, s.start, s.alertMins);
    if (s.servedUntil.isValid())
        row[CEvtRecord::TriggeredDate - 1] = s.servedUntil.toString(QStringLiteral("yyyyMMdd"));
    if (s.again.isValid()) {
        row[CEvtRecord::AgainRemindDate - 1] = s.again.toString(QStringLiteral("yyyyMMdd"));
        row[CEvtRecord::AgainRemindTime - 1] = s.again.toString(QStringLiteral("hhmmss"));
    }
    return db.insertRow(row);
}

// title, triggeredDate, againRemindDate, againRemindTime, isTriggered.
QStringList storedState(const TestDb &db)
{
    QStringList lines;
    for (const QStringList &r : db.query(QStringLiteral(
             "select title, triggeredDate, againRemindDate, againRemindTime, isTriggered from evtListTable order by id;")))
        lines << r.join(QLatin1Char(' '));
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(StoredList)

class TestCatchUp : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CClock::reset(); }

    // Stored events, a boot after the device was off, the alerts given at
    // that boot, then every entry acknowledged.
    void bootAfterBeingOff_data()
    {
        QTest::addColumn<StoredList>("events");
        QTest::addColumn<QDateTime>("bootAt");
        QTest::addColumn<int>("lateWindowMins"); // -1: the default
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("missed");
        QTest::addColumn<QStringList>("storedAfter"); // once every entry is acknowledged

        const Stored oneTime0930{QStringLiteral("E"), 0, at(2024, 3, 4, 9, 30), 5, {}, {}};

        QTest::newRow("one-time 09:25, off 09:00-10:00")
            << StoredList{oneTime0930} << at(2024, 3, 4, 10, 0) << -1
            << QStringList{"E 2024-03-04 09:25 late"} << 0 << QStringList{"E 20240303 20240304 092500 1"};
        QTest::newRow("one-time 09:25, off from the evening before until 08:00 the next day")
            << StoredList{oneTime0930} << at(2024, 3, 5, 8, 0) << -1
            << QStringList{"E 2024-03-04 09:25 late"} << 0 << QStringList{"E 20240303 20240304 092500 1"};
        QTest::newRow("alert 23:54, off 23:50-00:01")
            << StoredList{{QStringLiteral("E"), 0, at(2024, 3, 4, 23, 59), 5, {}, {}}} << at(2024, 3, 5, 0, 1) << -1
            << QStringList{"E 2024-03-04 23:54 late"} << 0 << QStringList{"E 20240303 20240304 235400 1"};
        // The event itself is still an hour and a half away.
        QTest::newRow("a day ahead, off 08:00 until 08:00 the next day")
            << StoredList{{QStringLiteral("E"), 0, at(2024, 3, 5, 9, 30), 1440, {}, {}}} << at(2024, 3, 5, 8, 0) << -1
            << QStringList{"E 2024-03-04 09:30 late"} << 0 << QStringList{"E 20240303 20240304 093000 1"};
        QTest::newRow("a day ahead, beyond a one-hour window but not begun")
            << StoredList{{QStringLiteral("E"), 0, at(2024, 3, 5, 9, 30), 1440, {}, {}}} << at(2024, 3, 5, 8, 0) << 60
            << QStringList{"E 2024-03-04 09:30 late"} << 0 << QStringList{"E 20240303 20240304 093000 1"};
        // 06:55 on the 4th is more than a day back: counted, not shown.
        QTest::newRow("daily 06:55, off for a whole day")
            << StoredList{{QStringLiteral("E"), 1, at(2024, 3, 1, 7, 0), 5, QDate(2024, 3, 3), {}}}
            << at(2024, 3, 5, 8, 0) << -1 << QStringList{"E 2024-03-05 06:55 late"} << 1
            << QStringList{"E 20240305 20240301 065500 0"};
        // Snoozed from the 23:40 alert to 23:55, then switched off.
        QTest::newRow("snooze due 23:55, off 23:50-00:02")
            << StoredList{{QStringLiteral("E"), 0, at(2024, 3, 4, 23, 45), 5, {}, at(2024, 3, 4, 23, 55)}}
            << at(2024, 3, 5, 0, 2) << -1 << QStringList{"E 2024-03-04 23:55 late"} << 0
            << QStringList{"E 20240303 20240304 234000 1"};
        QTest::newRow("boot one minute late")
            << StoredList{oneTime0930} << at(2024, 3, 4, 9, 26) << -1 << QStringList{"E 2024-03-04 09:25 late"} << 0
            << QStringList{"E 20240303 20240304 092500 1"};
        QTest::newRow("boot 20 s after the alert: on time")
            << StoredList{oneTime0930} << at(2024, 3, 4, 9, 25, 20) << -1
            << QStringList{"E 2024-03-04 09:25 on time"} << 0 << QStringList{"E 20240303 20240304 092500 1"};
        // E daily, served up to Monday 26 February; F once on Friday 1 March.
        QTest::newRow("a week off")
            << StoredList{{QStringLiteral("E"), 1, at(2024, 2, 20, 7, 0), 5, QDate(2024, 2, 26), {}},
                          {QStringLiteral("F"), 0, at(2024, 3, 1, 10, 0), 5, {}, {}}}
            << at(2024, 3, 4, 8, 0) << -1 << QStringList{"E 2024-03-04 06:55 late"} << 7
            << QStringList{"E 20240304 20240220 065500 0", "F 20240229 20240301 095500 1"};
        // The edges, to the second: 30 s after its moment an alert is still
        // on time; an hour-long window still holds an alert exactly an hour old.
        QTest::newRow("boot 30 s after the alert: on time")
            << StoredList{oneTime0930} << at(2024, 3, 4, 9, 25, 30) << -1
            << QStringList{"E 2024-03-04 09:25 on time"} << 0 << QStringList{"E 20240303 20240304 092500 1"};
        QTest::newRow("boot 31 s after the alert: late")
            << StoredList{oneTime0930} << at(2024, 3, 4, 9, 25, 31) << -1
            << QStringList{"E 2024-03-04 09:25 late"} << 0 << QStringList{"E 20240303 20240304 092500 1"};
        QTest::newRow("at the end of a one-hour window, begun: shown")
            << StoredList{oneTime0930} << at(2024, 3, 4, 10, 25) << 60 << QStringList{"E 2024-03-04 09:25 late"} << 0
            << QStringList{"E 20240303 20240304 092500 1"};
        QTest::newRow("a second past a one-hour window, begun: counted")
            << StoredList{oneTime0930} << at(2024, 3, 4, 10, 25, 1) << 60 << QStringList{} << 1
            << QStringList{"E 20240303 20240304 092500 1"};
        // 2 January to 14 February: 30 + 14 days, more than the 31 kept by day.
        QTest::newRow("daily 06:55 served up to 1 January, booted 15 February")
            << StoredList{{QStringLiteral("E"), 1, at(2023, 12, 1, 7, 0), 5, QDate(2024, 1, 1), {}}}
            << at(2024, 2, 15, 8, 0) << -1 << QStringList{"E 2024-02-15 06:55 late"} << 44
            << QStringList{"E 20240215 20231201 065500 0"};
        QTest::newRow("older than a one-hour window, begun: counted")
            << StoredList{oneTime0930} << at(2024, 3, 4, 10, 30) << 60 << QStringList{} << 1
            << QStringList{"E 20240303 20240304 092500 1"};
        QTest::newRow("no window: every miss counted")
            << StoredList{oneTime0930} << at(2024, 3, 4, 9, 27) << 0 << QStringList{} << 1
            << QStringList{"E 20240303 20240304 092500 1"};
        QTest::newRow("nothing passed yet")
            << StoredList{oneTime0930} << at(2024, 3, 4, 9, 0) << -1 << QStringList{} << 0
            << QStringList{"E 20240303 20240304 092500 0"};
        // The alerts come in the order they were due.
        QTest::newRow("two missed, latest saved first")
            << StoredList{{QStringLiteral("B"), 0, at(2024, 3, 4, 9, 40), 5, {}, {}}, oneTime0930}
            << at(2024, 3, 4, 10, 0) << -1 << QStringList{"E 2024-03-04 09:25 late", "B 2024-03-04 09:35 late"} << 0
            << QStringList{"B 20240303 20240304 093500 1", "E 20240303 20240304 092500 1"};
    }

    void bootAfterBeingOff()
    {
        QFETCH(StoredList, events);
        QFETCH(QDateTime, bootAt);
        QFETCH(int, lateWindowMins);
        QFETCH(QStringList, listed);
        QFETCH(int, missed);
        QFETCH(QStringList, storedAfter);

        TestDb db;
        for (const Stored &s : events)
            QVERIFY(store(db, s) > 0);
        {
            AlertCycleDevice device(bootAt, lateWindowMins);
            QVERIFY2(device.error.isEmpty(), qPrintable(device.error));
            QCOMPARE(device.listed(), listed);
            QCOMPARE(device.modelled(), listed);
            QCOMPARE(device.alertCount(), listed.isEmpty() ? 0 : 1);
            QCOMPARE(device.store().getMissedWhileOffCount(), missed);
            QCOMPARE(device.store().getMissedWhileOffList().isEmpty(), missed == 0);
            // The next alert the boot's one pass gave is what a pass reading
            // the table with the entries listed gives: another connection's
            // commit that changes no cell makes the manager read again.
            const QDateTime kept = device.store().getNextAlertDateTime();
            QVERIFY(db.exec(QStringLiteral("update evtListTable set title = title;")));
            QCOMPARE(device.store().getNextAlertDateTime(), kept);

            // Exactly once: the next tick and another catch-up add nothing.
            device.tick();
            QCOMPARE(device.store().catchUpMissedReminders(), 0);
            device.tick();
            QCOMPARE(device.listed(), listed);
            QCOMPARE(device.alertCount(), listed.isEmpty() ? 0 : 1);
            QCOMPARE(device.store().getMissedWhileOffCount(), missed);

            if (!listed.isEmpty())
                device.acknowledge(-1);
            QCOMPARE(device.store().getAlertListModel()->count(), 0);
            QCOMPARE(storedState(db), storedAfter);
        }
        // Nor across the next boot, where the missed ones, not yet opened,
        // are still counted and nothing is added to them.
        AlertCycleDevice again(bootAt.addSecs(60), lateWindowMins);
        QCOMPARE(again.listed(), QStringList());
        QCOMPARE(again.alertCount(), 0);
        QCOMPARE(again.store().getMissedWhileOffCount(), missed);
        QCOMPARE(storedState(db), storedAfter);
    }

    // The alert page tells a late entry by its due moment.
    void alertPageShowsTheDueMomentOfALateEntry()
    {
#ifndef QT_GUI_LIB
        QSKIP("the pages' items need Qt GUI, built with the host only");
#endif
        TestDb db;
        QVERIFY(store(db, {QStringLiteral("E"), 0, at(2024, 3, 4, 9, 30), 5, {}, {}}) > 0);
        QVERIFY(store(db, {QStringLiteral("F"), 0, at(2024, 3, 4, 10, 5), 5, {}, {}}) > 0);
        AlertCycleDevice device(at(2024, 3, 4, 10, 0, 10));
        QQmlComponent component(device.engine(),
                                QUrl::fromLocalFile(QStringLiteral(REMINDER_PAGES_DIR "/AlertPage.qml")));
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        QVERIFY(QMetaObject::invokeMethod(page.get(), "reload"));
        QStringList shown;
        for (const QVariant &entry : page->property("entries").toList()) {
            const QVariantMap e = entry.toMap();
            shown << e.value(QStringLiteral("title")).toString() + (e.value(QStringLiteral("late")).toBool()
                                                                        ? QStringLiteral(" missed — due ")
                                                                              + e.value(QStringLiteral("due")).toString()
                                                                        : QStringLiteral(" on time"));
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("E missed — due 09:25"), QStringLiteral("F on time")}));
    }

    // The controller catches up by itself; the timer fires as soon as the
    // event loop runs, and again at each tick while no page takes it.
    void bootWithoutThePages()
    {
        TestDb db;
        QVERIFY(store(db, {QStringLiteral("E"), 0, at(2024, 3, 4, 9, 30), 5, {}, {}}) > 0);
        AlertCycleDevice device(at(2024, 3, 4, 10, 0), -1, false);
        QCOMPARE(device.listed(), QStringList{"E 2024-03-04 09:25 late"});
        QCOMPARE(device.alertCount(), 2);
        QVERIFY(device.timer().getAlertDateTime().isValid());
        QVERIFY(device.timer().getAlertDateTime() <= CClock::now());
    }

    // An alert owed at start is taken by the pages before the timer's first
    // tick, which comes up to 15 s later: the event loop turning is enough.
    void owedAlertComesBeforeTheFirstTick()
    {
        TestDb db;
        QVERIFY(store(db, {QStringLiteral("E"), 0, at(2024, 3, 4, 9, 30), 5, {}, {}}) > 0);
        QVERIFY(store(db, {QStringLiteral("F"), 0, at(2024, 3, 4, 10, 30), 5, {}, {}}) > 0);
        AlertCycleDevice device(at(2024, 3, 4, 10, 0), -1, true, false);
        QVERIFY2(device.error.isEmpty(), qPrintable(device.error));
        QCOMPARE(device.alertCount(), 1);
        QCOMPARE(device.modelled(), QStringList{"E 2024-03-04 09:25 late"});
        // Taken: the timer waits for F, and the first tick repeats nothing.
        QCOMPARE(device.timer().getAlertDateTime(), at(2024, 3, 4, 10, 25));
        device.tick();
        QCOMPARE(device.alertCount(), 1);
    }

    // An event saved with no alert is shown, never alerted: not due, not
    // listed, not caught up, not armed, whatever its kind; one at the start
    // alerts at the start.
    void noAlertIsNeverSelected_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("one-time") << 0;
        QTest::newRow("daily") << 1;
        QTest::newRow("weekly") << 2;
        QTest::newRow("lunar monthly") << 5;
    }

    void noAlertIsNeverSelected()
    {
        QFETCH(int, kind);
        TestDb db;
        QVERIFY(store(db, {QStringLiteral("N"), kind, at(2024, 3, 4, 9, 30), int(CEvent::NO_ALERT), {}, {}}) > 0);
        QVERIFY(store(db, {QStringLiteral("S"), kind, at(2024, 3, 4, 9, 40), 0, {}, {}}) > 0);
        QCOMPARE(db.firstCells(QStringLiteral("select remindMins from evtListTable order by id;")),
                 (QStringList{"-2", "-1"}));
        {
            AlertCycleDevice device(at(2024, 3, 4, 9, 0));
            QCOMPARE(device.timer().getAlertDateTime(), at(2024, 3, 4, 9, 40));
            QCOMPARE(device.store().getNeedRemindEvtListFromDBOfCurDate(QDate(2024, 3, 4)).size(), 1);
            device.runTo(at(2024, 3, 4, 9, 40, 5));
            QCOMPARE(device.listed(), QStringList{"S 2024-03-04 09:40 on time"});
            device.acknowledge(-1);
            QVERIFY(!device.timer().getAlertDateTime().isValid()
                    || device.timer().getAlertDateTime().date() > QDate(2024, 3, 4));
        }
        // Off for days: nothing of N is owed or counted.
        AlertCycleDevice later(at(2024, 3, 9, 12, 0));
        const QStringList listed = later.listed();
        QVERIFY2(!listed.join(QLatin1Char(',')).contains(QLatin1Char('N')), qPrintable(listed.join(QLatin1Char(','))));
        QCOMPARE(later.store().getMissedWhileOffList().join(QLatin1Char(',')).contains(QStringLiteral("\"N\"")), false);
        QCOMPARE(later.store().getEvtListShowingInListAlertFromDBWhenAlert(QDate(2024, 3, 9), QTime(23, 59)).size(),
                 listed.size());
    }

    // On 15 March 2024 at 10:00 an event whose alerts began before that is
    // added, or an old one edited, as the event page saves it: none of its
    // alerts before 10:00 is owed, now or at the next boot; the next one
    // comes at its time.
    void nothingOwedFromBeforeTheEventExisted_data()
    {
        QTest::addColumn<QString>("evtDate"); // saveEvent's text
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QDateTime>("next"); // null: none within the two days looked at
        QTest::newRow("daily from 1 March, added") << "2024-03-01 08:00 2024-03-01 09:00 1 0" << false
                                                   << at(2024, 3, 16, 7, 55);
        QTest::newRow("daily from 1 March, edited") << "2024-03-01 08:00 2024-03-01 09:00 1 0" << true
                                                    << at(2024, 3, 16, 7, 55);
        QTest::newRow("daily 20:00, today's still comes") << "2024-03-01 20:00 2024-03-01 21:00 1 0" << false
                                                          << at(2024, 3, 15, 19, 55);
        QTest::newRow("weekly, Fridays") << "2024-03-01 08:00 2024-03-01 09:00 2 0" << false << QDateTime();
        QTest::newRow("monthly on the 15th") << "2024-01-15 08:00 2024-01-15 09:00 3 0" << true << QDateTime();
        QTest::newRow("yearly") << "2023-03-15 08:00 2023-03-15 09:00 4 0" << false << QDateTime();
        QTest::newRow("lunar monthly") << "2024-02-10 08:00 2024-02-10 09:00 5 0" << false << QDateTime();
        QTest::newRow("lunar yearly") << "2023-03-15 08:00 2023-03-15 09:00 6 0" << true << QDateTime();
        QTest::newRow("one-time this morning") << "2024-03-15 08:00 2024-03-15 09:00 0 0" << false << QDateTime();
    }

    void nothingOwedFromBeforeTheEventExisted()
    {
        QFETCH(QString, evtDate);
        QFETCH(bool, edit);
        QFETCH(QDateTime, next);
        TestDb db;
        if (edit) // saved long ago, served up to 10 March
            QVERIFY(store(db, {QStringLiteral("E"), 1, at(2024, 3, 1, 8, 0), 5, QDate(2024, 3, 10), {}}) > 0);
        {
            AlertCycleDevice device(at(2024, 3, 15, 10, 0));
            if (edit) {
                // What the owed alerts of the old event are is not the point.
                device.acknowledge(-1);
                device.store().clearMissedWhileOff();
            }
            QSignalSpy missed(&device.store(), &CEvtManage::missedWhileOffChanged);
            const int before = device.alertCount();
            CEvent e;
            e.setIndexOfEvtInDB(1);
            e.saveEvent(evtDate, 5, QStringLiteral("E"), QStringLiteral("c"));
            QVERIFY(edit ? device.store().editEvtInDB(&e) : device.store().addEvtInToDB(&e));
            QCoreApplication::processEvents();
            device.tick();
            QCOMPARE(device.listed(), QStringList());
            QCOMPARE(device.alertCount(), before);
            QCOMPARE(device.store().catchUpMissedReminders(), 0);
            QCOMPARE(device.store().getMissedWhileOffCount(), 0);
            QCOMPARE(missed.count(), 0);
            if (next.isValid())
                QCOMPARE(device.timer().getAlertDateTime(), next);
            else
                QVERIFY(!device.timer().getAlertDateTime().isValid()
                        || device.timer().getAlertDateTime() > CClock::now());
        }
        AlertCycleDevice again(at(2024, 3, 15, 10, 5));
        QCOMPARE(again.listed(), QStringList());
        QCOMPARE(again.store().getMissedWhileOffCount(), 0);
    }

    // E daily at 07:55, its alert of 3 March snoozed to 23:50 that day; off
    // from 23:40 until 07:00. The late snooze waits unanswered, and E's own
    // alert of 4 March still comes at 07:55 beside it; answered in either
    // order, the row is served for the 4th, and nothing comes again.
    void regularAlertComesWhileAMissedSnoozeWaits_data()
    {
        QTest::addColumn<bool>("laterFirst");
        QTest::newRow("the snooze answered first") << false;
        QTest::newRow("the regular alert answered first") << true;
    }

    void regularAlertComesWhileAMissedSnoozeWaits()
    {
        QFETCH(bool, laterFirst);
        TestDb db;
        QVERIFY(store(db, {QStringLiteral("E"), 1, at(2024, 3, 1, 8, 0), 5, QDate(2024, 3, 2), at(2024, 3, 3, 23, 50)})
                > 0);
        {
            AlertCycleDevice device(at(2024, 3, 4, 7, 0));
            QCOMPARE(device.listed(), QStringList{"E 2024-03-03 23:50 late"});
            QCOMPARE(device.timer().getAlertDateTime(), at(2024, 3, 4, 7, 55));
            // As a pass reading the table again finds it.
            QVERIFY(db.exec(QStringLiteral("update evtListTable set title = title;")));
            QCOMPARE(device.store().getNextAlertDateTime(), at(2024, 3, 4, 7, 55));
            device.runTo(at(2024, 3, 4, 7, 55, 5));
            QCOMPARE(device.listed(), (QStringList{"E 2024-03-03 23:50 late", "E 2024-03-04 07:55 on time"}));
            QCOMPARE(device.alertCount(), 2);
            device.acknowledge(laterFirst ? 1 : 0);
            device.acknowledge(0);
            QCOMPARE(device.listed(), QStringList());
            QCOMPARE(storedState(db), QStringList{"E 20240304 20240301 075500 0"});
            device.runTo(at(2024, 3, 4, 12, 0));
            QCOMPARE(device.listed(), QStringList());
        }
        AlertCycleDevice again(at(2024, 3, 4, 12, 5));
        QCOMPARE(again.listed(), QStringList());
    }

    // The catch-up's marks land together or not at all: with one row's
    // update refused no row is marked and nothing is counted, with the
    // usual failure line; the owed alert still comes; the next boot marks
    // them all.
    void catchUpMarksAllOrNothing()
    {
        TestDb db;
        QVERIFY(store(db, {QStringLiteral("E"), 0, at(2024, 3, 1, 9, 30), 5, {}, {}}) > 0);
        QVERIFY(store(db, {QStringLiteral("G"), 0, at(2024, 3, 2, 9, 30), 5, {}, {}}) > 0);
        QVERIFY(store(db, {QStringLiteral("H"), 0, at(2024, 3, 4, 11, 30), 5, {}, {}}) > 0);
        QVERIFY(db.refuse(QStringLiteral("update"), QStringLiteral("abort"), QStringLiteral("when old.title = 'G'")));
        const QStringList before = storedState(db);
        {
            LogCapture log;
            AlertCycleDevice device(at(2024, 3, 4, 12, 0));
            QCOMPARE(device.listed(), QStringList{"H 2024-03-04 11:25 late"});
            QCOMPARE(storedState(db), before);
            QCOMPARE(device.store().getMissedWhileOffCount(), 0);
            QCOMPARE(device.store().getMissedReminders(), QVariantList());
            QVERIFY(log.libraryLines().contains(
                QStringLiteral("CEvtManage::catchUpMissedReminders()-->>write to db false, nothing marked served")));
        }
        QVERIFY(db.allow(QStringLiteral("update")));
        AlertCycleDevice again(at(2024, 3, 4, 12, 5));
        QCOMPARE(again.store().getMissedWhileOffCount(), 2);
        QStringList kept;
        for (const QVariant &v : again.store().getMissedReminders()) {
            const QVariantMap m = v.toMap();
            kept << m.value(QStringLiteral("title")).toString() + QLatin1Char(' ')
                        + m.value(QStringLiteral("due")).toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                        + QLatin1Char(' ') + QString::number(m.value(QStringLiteral("eventId")).toInt());
        }
        QCOMPARE(kept, (QStringList{"E 2024-03-01 09:25 1", "G 2024-03-02 09:25 2"}));
    }

    // The missed list stays, with each reminder's title and due moment,
    // across any number of restarts until it is opened; a one-time event
    // served because it was missed says so in its day list, also after.
    void missedListOutlivesRestartsUntilOpened()
    {
        TestDb db;
        QVERIFY(store(db, {QStringLiteral("E"), 0, at(2024, 3, 1, 9, 30), 5, {}, {}}) > 0);
        QVERIFY(store(db, {QStringLiteral("F"), 0, at(2024, 3, 1, 10, 30), 5, {}, {}}) > 0);
        for (int boot = 0; boot < 3; ++boot) {
            AlertCycleDevice device(at(2024, 3, 4 + boot, 12, 0));
            QSignalSpy changed(&device.store(), &CEvtManage::missedWhileOffChanged);
            QCOMPARE(device.store().getMissedWhileOffCount(), 2);
            QCOMPARE(device.store().getMissedReminders().size(), 2);
            QCOMPARE(device.store().getMissedWhileOffList(),
                     (QStringList{"\"E\" due 2024-03-01 09:25", "\"F\" due 2024-03-01 10:25"}));
            if (boot == 2) {
                device.store().clearMissedWhileOff();
                QCOMPARE(changed.count(), 1);
                QCOMPARE(device.store().getMissedWhileOffCount(), 0);
            }
        }
        AlertCycleDevice after(at(2024, 3, 8, 12, 0));
        QCOMPARE(after.store().getMissedWhileOffCount(), 0);
        QCOMPARE(after.store().getMissedReminders(), QVariantList());
        after.store().GetEvtListOfSelectedDateFromDB(QDate(2024, 3, 1));
        const CEvtListModel *day = after.store().getDayListModel();
        QCOMPARE(day->count(), 2);
        for (int i = 0; i < day->count(); ++i)
            QVERIFY(day->get(i).value(QStringLiteral("missed")).toBool());
        // Acknowledged in time: not missed.
        QVERIFY(store(db, {QStringLiteral("K"), 0, at(2024, 3, 8, 12, 30), 5, {}, {}}) > 0);
        after.runTo(at(2024, 3, 8, 12, 25, 5));
        after.acknowledge(-1);
        after.store().GetEvtListOfSelectedDateFromDB(QDate(2024, 3, 8));
        QCOMPARE(day->count(), 1);
        QVERIFY(!day->get(0).value(QStringLiteral("missed")).toBool());
    }

    void forwardJumpOverAnAlert()
    {
        TestDb db;
        QVERIFY(store(db, {QStringLiteral("E"), 0, at(2024, 3, 4, 23, 35), 5, {}, {}}) > 0);
        AlertCycleDevice device(at(2024, 3, 4, 23, 0));
        QCOMPARE(device.timer().getAlertDateTime(), at(2024, 3, 4, 23, 30));
        QSignalSpy jumps(&device.timer(), &CEvtAlertTimer::clockJumped);

        device.setClock(at(2024, 3, 5, 1, 0));
        QCOMPARE(jumps.count(), 1);
        QCOMPARE(device.alertCount(), 1); // in the tick that saw the jump
        QCOMPARE(device.listed(), QStringList{"E 2024-03-04 23:30 late"});
        device.tick();
        QCOMPARE(device.alertCount(), 1);
        device.acknowledge(0);
        QCOMPARE(storedState(db), QStringList{"E 20240303 20240304 233000 1"});
    }

    // Acknowledged at 09:25, the clock set back an hour, then an event with
    // an 08:55 alert saved: that one comes, the 09:25 one not again.
    void backwardJumpThenAnEarlierAlertIsSaved()
    {
        TestDb db;
        QVERIFY(store(db, {QStringLiteral("E"), 0, at(2024, 3, 4, 9, 30), 5, {}, {}}) > 0);
        AlertCycleDevice device(at(2024, 3, 4, 9, 0));
        device.runTo(at(2024, 3, 4, 9, 25, 5));
        QCOMPARE(device.listed(), QStringList{"E 2024-03-04 09:25 on time"});
        device.acknowledge(0);

        device.setClock(at(2024, 3, 4, 8, 25));
        CEvent f;
        f.saveEvent(QStringLiteral("2024-03-04 09:00 2024-03-04 09:30 0 0"), 5, QStringLiteral("F"),
                    QStringLiteral("c"));
        QVERIFY(device.store().addEvtInToDB(&f));
        QCoreApplication::processEvents();
        QCOMPARE(device.timer().getAlertDateTime(), at(2024, 3, 4, 8, 55));

        device.runTo(at(2024, 3, 4, 8, 55, 5));
        QCOMPARE(device.alertCount(), 2);
        QCOMPARE(device.listed(), QStringList{"F 2024-03-04 08:55 on time"});
        device.acknowledge(0);
        device.runTo(at(2024, 3, 4, 9, 25, 5));
        device.runTo(at(2024, 3, 4, 9, 40));
        QCOMPARE(device.alertCount(), 2);
        QCOMPARE(device.listed(), QStringList());
    }

    // A daily 23:53 alert, then the clock goes back from 00:10 to 23:50 of
    // the day before, with the alert answered or still shown.
    void jumpBackAcrossMidnight_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("answered") << true;
        QTest::newRow("still shown") << false;
    }

    void jumpBackAcrossMidnight()
    {
        QFETCH(bool, answered);
        TestDb db;
        QVERIFY(store(db, {QStringLiteral("E"), 1, at(2024, 3, 1, 23, 58), 5, QDate(2024, 3, 3), {}}) > 0);
        AlertCycleDevice device(at(2024, 3, 4, 23, 40));
        device.runTo(at(2024, 3, 4, 23, 53, 5));
        QCOMPARE(device.alertCount(), 1);
        QCOMPARE(device.listed(), QStringList{"E 2024-03-04 23:53 on time"});
        if (answered)
            device.acknowledge(0);

        device.runTo(at(2024, 3, 5, 0, 10));
        device.setClock(at(2024, 3, 4, 23, 50));
        device.runTo(at(2024, 3, 4, 23, 54));
        device.runTo(at(2024, 3, 4, 23, 56));
        QCOMPARE(device.alertCount(), 1);
        QCOMPARE(device.listed(), answered ? QStringList() : QStringList{"E 2024-03-04 23:53 on time"});
        if (!answered)
            device.acknowledge(0);
        QCOMPARE(storedState(db), QStringList{"E 20240304 20240301 235300 0"});

        // The next day's alert, once.
        device.runTo(at(2024, 3, 5, 12, 0));
        device.runTo(at(2024, 3, 5, 23, 53, 5));
        QCOMPARE(device.alertCount(), 2);
        QCOMPARE(device.listed(), QStringList{"E 2024-03-05 23:53 on time"});
        device.runTo(at(2024, 3, 5, 23, 54));
        QCOMPARE(device.alertCount(), 2);
    }

    // Snoozed at 09:25:05 by 10 minutes, rebooted at 09:32: the snooze
    // comes at 09:35:05 on the new boot, once.
    void pendingSnoozeAcrossAReboot()
    {
        TestDb db;
        QVERIFY(store(db, {QStringLiteral("E"), 0, at(2024, 3, 4, 9, 30), 5, {}, {}}) > 0);
        {
            AlertCycleDevice device(at(2024, 3, 4, 9, 0));
            device.runTo(at(2024, 3, 4, 9, 25, 5));
            QCOMPARE(device.alertCount(), 1);
            device.snooze(0, 10);
            QCOMPARE(storedState(db), QStringList{"E 20240303 20240304 093505 0"});
            device.runTo(at(2024, 3, 4, 9, 30));
        }
        AlertCycleDevice device(at(2024, 3, 4, 9, 32));
        QCOMPARE(device.listed(), QStringList());
        QCOMPARE(device.alertCount(), 0);
        QCOMPARE(device.timer().getAlertDateTime(), at(2024, 3, 4, 9, 35, 5));
        device.runTo(at(2024, 3, 4, 9, 35, 10));
        QCOMPARE(device.alertCount(), 1);
        QCOMPARE(device.listed(), QStringList{"E 2024-03-04 09:35 on time"});
        device.runTo(at(2024, 3, 4, 9, 36));
        QCOMPARE(device.alertCount(), 1);
        device.acknowledge(0);
        QCOMPARE(storedState(db), QStringList{"E 20240303 20240304 092500 1"});
    }

    // Tapped three minutes after a 10:05 alert, "5 minutes" brings it back
    // five minutes later, not after two.
    void snoozeCountsFromTheTap()
    {
        TestDb db;
        QVERIFY(store(db, {QStringLiteral("E"), 0, at(2024, 3, 4, 10, 10), 5, {}, {}}) > 0);
        AlertCycleDevice device(at(2024, 3, 4, 10, 0));
        device.runTo(at(2024, 3, 4, 10, 5, 2));
        QCOMPARE(device.alertCount(), 1);
        CClock::advance(178); // 10:08:00
        device.snooze(0, 5);
        device.runTo(at(2024, 3, 4, 10, 12, 59));
        QCOMPARE(device.alertCount(), 1);
        device.runTo(at(2024, 3, 4, 10, 13, 1));
        QCOMPARE(device.alertCount(), 2);
        QCOMPARE(device.listed(), QStringList{"E 2024-03-04 10:13 on time"});
    }

    void lateWindowIsASetting()
    {
        TestDb db;
        CEvtManage &m = *db.manager;
        QCOMPARE(m.getLateWindowMins(), 1440);
        QSignalSpy changed(&m, &CEvtManage::lateWindowMinsChanged);
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::setLateWindowMins()-->>negative late window -5 refused");
        m.setLateWindowMins(-5);
        QCOMPARE(m.getLateWindowMins(), 1440);
        m.setLateWindowMins(0);
        QCOMPARE(m.getLateWindowMins(), 0);
        QCOMPARE(changed.count(), 1);
        QVERIFY(m.setProperty("lateWindowMins", 90));
        QCOMPARE(m.property("lateWindowMins").toInt(), 90);
    }

    // The page takes the count once.
    void missedCountIsTakenOnce()
    {
        TestDb db;
        QVERIFY(store(db, {QStringLiteral("E"), 0, at(2024, 3, 1, 9, 30), 5, {}, {}}) > 0);
        QVERIFY(store(db, {QStringLiteral("D"), 1, at(2024, 3, 1, 7, 0), 5, QDate(2024, 3, 1), {}}) > 0);
        AlertCycleDevice device(at(2024, 3, 4, 8, 0));
        // E marked served; D's alerts of 2 and 3 March stand behind the late one of the 4th.
        QCOMPARE(device.listed(), QStringList{"D 2024-03-04 06:55 late"});
        QCOMPARE(device.store().getMissedWhileOffCount(), 3);
        QCOMPARE(device.store().getMissedWhileOffList(),
                 (QStringList{"\"E\" due 2024-03-01 09:25", "\"D\" 2 before 2024-03-04 06:55"}));
        QSignalSpy changed(&device.store(), &CEvtManage::missedWhileOffChanged);
        device.store().clearMissedWhileOff();
        device.store().clearMissedWhileOff();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(device.store().getMissedWhileOffCount(), 0);
        QCOMPARE(device.store().getMissedWhileOffList(), QStringList());
    }

    // A missed list of the layout with one row an alert is laid anew: the
    // catch-up keeps marking and listing.
    void missedListOfTheEarlierLayoutIsLaidAnew()
    {
        TestDb db;
        QVERIFY(db.exec(QStringLiteral("drop table missedReminderTable;")));
        QVERIFY(db.exec(QStringLiteral(
            "create table missedReminderTable (id integer primary key, eventId integer, title text, dueDate text,"
            " dueTime text, line text, alsoMissed integer, oneTime integer, seen integer default 0);")));
        QVERIFY(db.exec(QStringLiteral(
            "insert into missedReminderTable (eventId, title, dueDate, dueTime, line, alsoMissed, oneTime)"
            " values (99, 'old', '20240101', '090000', 'x', 0, 0);")));
        QVERIFY(store(db, {QStringLiteral("E"), 0, at(2024, 3, 1, 9, 30), 5, {}, {}}) > 0);
        AlertCycleDevice device(at(2024, 3, 4, 12, 0));
        QCOMPARE(device.store().getMissedWhileOffCount(), 1);
        QCOMPARE(device.store().getMissedWhileOffList(), QStringList{"\"E\" due 2024-03-01 09:25"});
        QCOMPARE(db.query(QStringLiteral("select isTriggered from evtListTable;")), QList<QStringList>{{"1"}});
    }

    // Titles that look like the packed row's own numbers and separators, or
    // are quoted or not Latin, read back as they were.
    void packedTitlesReadBack()
    {
        TestDb db;
        const QStringList titles{QStringLiteral("3 1 - 20240302065500 5 0 "), QStringLiteral("早会 'B', \"C\""),
                                 QStringLiteral("D")};
        for (const QString &t : titles)
            QVERIFY(store(db, {t, 1, at(2024, 3, 1, 7, 0), 5, QDate(2024, 3, 1), {}}) > 0);
        AlertCycleDevice device(at(2024, 3, 4, 8, 0));
        QCOMPARE(device.store().getMissedWhileOffCount(), 6);
        QStringList lines, kept;
        for (const QString &t : titles) {
            lines << QStringLiteral("\"%1\" 2 before 2024-03-04 06:55").arg(t);
            kept << t + QStringLiteral(" 03-03 06:55") << t + QStringLiteral(" 03-02 06:55");
        }
        QCOMPARE(device.store().getMissedWhileOffList(), lines);
        QStringList found;
        for (const QVariant &v : device.store().getMissedReminders()) {
            const QVariantMap m = v.toMap();
            found << m.value(QStringLiteral("title")).toString() + QLatin1Char(' ')
                         + m.value(QStringLiteral("due")).toDateTime().toString(QStringLiteral("MM-dd hh:mm"));
        }
        QCOMPARE(found, kept);
    }

    // A packed row that this code did not write (cut short, hand-edited)
    // reads up to its first group that does not read, with a debug line.
    // The quick look at a pack's heads gives the full read's, or declines.
    void packHeadsAsTheFullRead_data()
    {
        QTest::addColumn<QByteArray>("pack");
        QTest::addColumn<bool>("quick");
        const QByteArray a = "20240304092500";
        QTest::newRow("two groups") << QByteArray("7 0 " + a + ",20240303092500 2 4 ab\"ab\"" "3 0 " + a + " 1 0 x") << true;
        QTest::newRow("no line") << QByteArray("7 0 " + a + " 2 0 ab8 0 " + a + " 1 1 xy") << true;
        QTest::newRow("no alerts") << QByteArray("7 3 - 2 2 ab\"a8 0  1 1 xy") << true;
        QTest::newRow("alert of another form") << QByteArray("7 0 2024,") + a + " 1 1 ab" << true;
        QTest::newRow("Chinese and a pair") << QByteArray("7 0 " + a + " 4 2 \xe5\x96\x9d\xf0\x9f\x92\x8a\xe8\x8d\xaf\xe6\x8f\x90\xe9\x86\x92" "9 0 " + a + " 0 1 z") << true;
        QTest::newRow("pair split") << QByteArray("7 0 " + a + " 1 1 \xf0\x9f\x92\x8a") << false;
        QTest::newRow("bad bytes") << QByteArray("7 0 " + a + " 1 1 \xff" "a8 0 " + a + " 1 1 bc") << false;
        QTest::newRow("cut") << QByteArray("7 0 " + a + " 5 5 abc") << false;
        QTest::newRow("not a number") << QByteArray("7 x " + a + " 1 1 ab") << false;
    }

    void packHeadsAsTheFullRead()
    {
        QFETCH(QByteArray, pack);
        QFETCH(bool, quick);
        QList<QPair<int, qint64>> heads;
        const bool read = CMissedPack::forEachHead(pack.constData(), [&](int id, qint64 alert) { heads << qMakePair(id, alert); });
        QCOMPARE(read, quick);
        if (!read)
            return;
        QList<QPair<int, qint64>> full;
        for (const CMissedPack::Group &g : CMissedPack::read(pack.constData())) {
            if (!g.alerts.isEmpty() && !g.line.isEmpty())
                full << qMakePair(g.eventId, g.alerts.first());
        }
        QCOMPARE(heads, full);
    }

    void packedRowThatDoesNotReadIsHarmless_data()
    {
        QTest::addColumn<QString>("pack");
        QTest::addColumn<QStringList>("lines");
        const QString whole = QStringLiteral("7 0 20240303065500,20240302065500 1 4 DD!x!");
        QTest::newRow("empty group list") << QString() << QStringList();
        QTest::newRow("not numbers") << QStringLiteral("x y z") << QStringList();
        QTest::newRow("title longer than the row") << QStringLiteral("7 0 20240303065500 99 1 D") << QStringList();
        QTest::newRow("line longer than the row") << QStringLiteral("7 0 20240303065500 1 99 D") << QStringList();
        QTest::newRow("huge length") << QStringLiteral("7 0 - 99999999999999999999 0 ") << QStringList();
        QTest::newRow("whole, then cut") << whole + QStringLiteral("8 0 2024") << QStringList{"D!x!"};
        QTest::newRow("alerts of another form") << QStringLiteral("7 0 2024,x,,20240303065500 1 1 DL")
                                                << QStringList{"L"};
    }

    void packedRowThatDoesNotReadIsHarmless()
    {
        QFETCH(QString, pack);
        QFETCH(QStringList, lines);
        TestDb db;
        {
            AlertCycleDevice first(at(2024, 3, 4, 8, 0));
        }
        QVERIFY(db.exec(QStringLiteral("insert into missedReminderTable (eventId, title, dueDate, dueTime, line,"
                                       " alsoMissed, oneTime, earlier, alerts, pack) values"
                                       " (0, '', '', '', '', 0, 0, '', 2, '%1');")
                            .arg(pack)));
        AlertCycleDevice device(at(2024, 3, 4, 9, 0));
        QCOMPARE(device.store().getMissedWhileOffList(), lines);
        device.store().getMissedReminders();
        device.store().clearMissedWhileOff();
        QCOMPARE(device.store().getMissedWhileOffCount(), 0);
    }

    // A missed list of the layout before a pass's groups shared a row keeps
    // its rows: they read as before, beside the packed one of the next boot,
    // and still hold the alerts they kept (here as the boot of 4 March at
    // 08:00 of missedCountIsTakenOnce left them).
    void missedListOfTheLastLayoutKeepsItsRows()
    {
        TestDb db;
        QStringList e = freshRow(QStringLiteral("E"), 0, at(2024, 3, 1, 9, 30), 5);
        e[CEvtRecord::IsTriggered - 1] = QStringLiteral("1");
        const int eId = db.insertRow(e);
        const int dId = store(db, {QStringLiteral("D"), 1, at(2024, 3, 1, 7, 0), 5, QDate(2024, 3, 1), {}});
        QVERIFY(eId > 0 && dId > 0);
        QVERIFY(db.exec(QStringLiteral("drop table missedReminderTable;")));
        QVERIFY(db.exec(QStringLiteral(
            "create table missedReminderTable (id integer primary key, eventId integer, title text, dueDate text,"
            " dueTime text, line text, alsoMissed integer, oneTime integer, seen integer default 0,"
            " earlier text default '', alerts integer default 1);")));
        QVERIFY(db.exec(QStringLiteral("insert into missedReminderTable (eventId, title, dueDate, dueTime, line,"
                                       " alsoMissed, oneTime, earlier, alerts) values"
                                       " (%1, 'E', '20240301', '092500', '\"E\" due 2024-03-01 09:25', 0, 1, '', 1),"
                                       " (%2, 'D', '20240303', '065500', '\"D\" 2 before 2024-03-04 06:55', 0, 0,"
                                       " '20240302065500', 2);")
                            .arg(eId)
                            .arg(dId)));
        AlertCycleDevice device(at(2024, 3, 6, 8, 0));
        QCOMPARE(device.listed(), QStringList{"D 2024-03-06 06:55 late"});
        QCOMPARE(device.store().getMissedWhileOffCount(), 5);
        QCOMPARE(device.store().getMissedWhileOffList(),
                 (QStringList{"\"E\" due 2024-03-01 09:25", "\"D\" 2 before 2024-03-04 06:55",
                              "\"D\" 4 before 2024-03-06 06:55"}));
        QStringList kept;
        for (const QVariant &v : device.store().getMissedReminders()) {
            const QVariantMap m = v.toMap();
            kept << m.value(QStringLiteral("title")).toString() + QLatin1Char(' ')
                        + m.value(QStringLiteral("due")).toDateTime().toString(QStringLiteral("MM-dd hh:mm"));
        }
        QCOMPARE(kept, (QStringList{"E 03-01 09:25", "D 03-03 06:55", "D 03-02 06:55", "D 03-05 06:55",
                                    "D 03-04 06:55"}));
        QCOMPARE(db.query(QStringLiteral("select count(*) from missedReminderTable where pack = '';")),
                 QList<QStringList>{{"2"}});
        device.store().clearMissedWhileOff();
        QCOMPARE(device.store().getMissedWhileOffCount(), 0);
        // The one-time event's row stays for its day list, seen.
        QCOMPARE(db.query(QStringLiteral("select title, seen from missedReminderTable;")),
                 (QList<QStringList>{{"E", "1"}}));
    }

    // An alert shown late and left unanswered at one boot, a later one shown
    // at the next: the older alerts the first stood for are kept once.
    void olderAlertsKeptOnceOverBoots()
    {
        TestDb db;
        QVERIFY(store(db, {QStringLiteral("D"), 1, at(2024, 3, 1, 7, 0), 5, QDate(2024, 3, 1), {}}) > 0);
        auto kept = [](CEvtManage &m) {
            QStringList found;
            for (const QVariant &v : m.getMissedReminders()) {
                const QVariantMap e = v.toMap();
                found << e.value(QStringLiteral("title")).toString() + QLatin1Char(' ')
                             + e.value(QStringLiteral("due")).toDateTime().toString(QStringLiteral("MM-dd hh:mm"));
            }
            return found;
        };
        {
            AlertCycleDevice device(at(2024, 3, 4, 8, 0));
            QCOMPARE(device.listed(), QStringList{"D 2024-03-04 06:55 late"});
            QCOMPARE(kept(device.store()), (QStringList{"D 03-03 06:55", "D 03-02 06:55"}));
        }
        {
            AlertCycleDevice device(at(2024, 3, 4, 9, 0));
            QCOMPARE(device.store().getMissedWhileOffCount(), 2);
        }
        AlertCycleDevice device(at(2024, 3, 6, 8, 0));
        QCOMPARE(device.listed(), QStringList{"D 2024-03-06 06:55 late"});
        QCOMPARE(kept(device.store()), (QStringList{"D 03-03 06:55", "D 03-02 06:55", "D 03-05 06:55", "D 03-04 06:55"}));
        QCOMPARE(device.store().getMissedWhileOffCount(), 4);
    }
};

QTEST_MAIN(TestCatchUp)
#include "tst_catchup.moc"
