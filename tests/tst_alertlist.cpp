/*
 * Exercises the alert list kept by CEvtManage: how it is filled, the texts built from it, and what
 * acknowledging or snoozing its entries writes to evtListTable. A typical test builds its own
 * TestDb, inserts rows, sets the CClock time and has the manager read the list for a date and
 * time. It then chooses an entry by index, acts on it, and compares the stored row, the remaining
 * titles and the emitted signals. The order matters, because the actions work on the list as last
 * read and on the index as last set, and a snooze also counts from the CClock time.
 */
#include "CClock.h"
#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtRecord.h"
#include "EventLists.h"
#include "RowBuilders.h"
#include "TestDates.h"
#include "TestDb.h"

#include <QSignalSpy>
#include <QtTest>

// Stored state of a row as the alert actions write it.
struct AlertState {
    // Kept as the stored text: dates as yyyyMMdd, times as HHmmss, the flag as "0" or "1". The
    // order of the fields must match the select in stateOf() and the brace initialisers in the
    // data tables.
    QString triggeredDate, againRemindDate, againRemindTime, isTriggered;
    // QCOMPARE needs this operator to compare two states as a whole, so one mismatch in any of the
    // four texts fails the test.
    bool operator==(const AlertState &o) const
    {
        return triggeredDate == o.triggeredDate && againRemindDate == o.againRemindDate
               && againRemindTime == o.againRemindTime && isTriggered == o.isTriggered;
    }
};
// Lets QVariant hold an AlertState, which the "expected" columns of the data tables and QFETCH
// depend on.
Q_DECLARE_METATYPE(AlertState)

namespace QTest {
// QCOMPARE picks up this specialisation to print both states when they differ; without it a
// failure would not show the stored values.
template <>
char *toString(const AlertState &s)
{
    // Qt Test releases the returned text with delete[], so it has to be a heap copy from qstrdup()
    // and not a pointer into the temporary byte array.
    return qstrdup(QStringLiteral("triggered %1, again %2 %3, flag %4")
                       .arg(s.triggeredDate, s.againRemindDate, s.againRemindTime, s.isTriggered)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

// Q_OBJECT makes the private slots visible to Qt Test, which runs them as test functions; a slot
// ending in _data fills the table for the slot of the same name. The static helpers above the
// slots are not run as tests.
class TestAlertList : public QObject
{
    Q_OBJECT

    static AlertState stateOf(const TestDb &db, int id)
    {
        // The columns are selected in the field order of AlertState, since they are handed over by
        // position below.
        const auto rows = db.query(QStringLiteral("select triggeredDate, againRemindDate, againRemindTime, isTriggered "
                                                  "from evtListTable where id = %1;")
                                       .arg(id));
        // An unknown id gives four empty texts, which match none of the expected states, so a
        // missing row shows up as a failed comparison and not as an out-of-range access.
        if (rows.isEmpty())
            return {};
        const QStringList &r = rows.first();
        return {r[0], r[1], r[2], r[3]};
    }

    // Reads the titles through the manager's chosen index, one entry at a time. As a side effect
    // the index is left on the last entry, so a test has to set its own index after calling this
    // and before acting.
    static QStringList alertTitles(CEvtManage &m)
    {
        QStringList titles;
        for (int i = 0; i < m.getCntOfEvtListShowingInListAlert(); ++i) {
            m.setIndexOfRemindAgainOperInListAlert(i);
            titles << m.getAlertTitleFromEvtListShowingInListAlert();
        }
        return titles;
    }

    // Daily events A, B and C from Friday 1 March 2024, due 08:00, 08:10 and
    // 08:20; on Monday 4 March the pages read the alert list at 08:30.
    static QList<int> threeAlerts(TestDb &db)
    {
        // Each start lies five minutes after the due time, because the remind moment is the start
        // less the alert minutes: 08:05 less 5 gives 08:00. The ids are returned in list order, so
        // a position in the list is also a position in ids.
        QList<int> ids;
        ids << db.insertRow(freshRow(QStringLiteral("A"), 1, at(2024, 3, 1, 8, 5), 5));
        ids << db.insertRow(freshRow(QStringLiteral("B"), 1, at(2024, 3, 1, 8, 15), 5));
        ids << db.insertRow(freshRow(QStringLiteral("C"), 1, at(2024, 3, 1, 8, 25), 5));
        // Snoozing counts from this clock, so it is set to the same moment the list is read for.
        CClock::setNow(at(2024, 3, 4, 8, 30));
        db.manager->getEvtListShowingInListAlertFromDBWhenAlert(QDate(2024, 3, 4), QTime(8, 30));
        return ids;
    }

    // Records the names of both signals in one list, which shows their order; two separate spies
    // would give only counts. The lambdas hold the address of this object, so it must not be
    // copied or moved and must be alive whenever the manager emits.
    struct SignalLog {
        QStringList names;
        SignalLog(CEvtManage *m)
        {
            QObject::connect(m, &CEvtManage::evtDBChanged, m, [this] { names << QStringLiteral("evtDBChanged"); });
            QObject::connect(m, &CEvtManage::toRefreshAlertShowing, m,
                             [this] { names << QStringLiteral("toRefreshAlertShowing"); });
        }
    };

    // Stores one event (optionally with a pending again-remind moment) and
    // fires an alert at alertAt that lists it alone; returns its id, or -1.
    static int alertOne(TestDb &db, int kind, const QDateTime &start, int alertMins, const QString &againDate,
                        const QString &againTime, const QDateTime &alertAt)
    {
        // Starts from an ordinary row whose remind moment is start less alertMins; that stays in
        // force when againDate is empty.
        QStringList row = freshRow(QStringLiteral("E"), kind, start, alertMins);
        if (!againDate.isEmpty()) {
            // The CEvtRecord positions run one ahead of the indexes of the row list, hence the
            // minus one.
            row[CEvtRecord::AgainRemindDate - 1] = againDate;
            row[CEvtRecord::AgainRemindTime - 1] = againTime;
        }
        const int id = db.insertRow(row);
        CClock::setNow(alertAt);
        // Reading the list is what makes the event available to the index-based actions, so the
        // row must be inserted before this call.
        const int listed = db.manager->getEvtListShowingInListAlertFromDBWhenAlert(alertAt.date(), alertAt.time()).size();
        // Anything but a single entry means the setup did not produce the intended alert; callers
        // check for id > 0 before they act on index 0.
        return listed == 1 ? id : -1;
    }

private slots:
    // Qt Test calls this after every test function and data row, also after a failed one, so a
    // fixed time cannot leak into the next test.
    void cleanup() { CClock::reset(); }

    void actOnChosenEntries_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("index");
        // Names the entries whose rows must change; the rows at the other positions must keep
        // their initial state. An empty list also means that no signal is expected.
        QTest::addColumn<QList<int>>("written"); // positions in the list
        QTest::addColumn<QStringList>("left");

        QTest::newRow("acknowledge all") << "acknowledge" << -1 << QList<int>{0, 1, 2} << QStringList{};
        // The same outcome as for -1 shows that any index below zero, not one special value,
        // addresses the whole list.
        QTest::newRow("acknowledge, any negative index") << "acknowledge" << -7 << QList<int>{0, 1, 2}
                                                        << QStringList{};
        QTest::newRow("acknowledge the first") << "acknowledge" << 0 << QList<int>{0} << QStringList{"B", "C"};
        QTest::newRow("acknowledge the middle") << "acknowledge" << 1 << QList<int>{1} << QStringList{"A", "C"};
        // Index 3 equals the number of entries, so it is the first one out of range; nothing may
        // be written and the list stays whole.
        QTest::newRow("acknowledge at the end") << "acknowledge" << 3 << QList<int>{} << QStringList{"A", "B", "C"};
        QTest::newRow("acknowledge past the end") << "acknowledge" << 5 << QList<int>{}
                                                  << QStringList{"A", "B", "C"};
        QTest::newRow("snooze all") << "snooze" << -1 << QList<int>{0, 1, 2} << QStringList{};
        QTest::newRow("snooze the middle") << "snooze" << 1 << QList<int>{1} << QStringList{"A", "C"};
        QTest::newRow("snooze the last") << "snooze" << 2 << QList<int>{2} << QStringList{"A", "B"};
        QTest::newRow("snooze past the end") << "snooze" << 5 << QList<int>{} << QStringList{"A", "B", "C"};
    }

    void actOnChosenEntries()
    {
        QFETCH(QString, action);
        QFETCH(int, index);
        QFETCH(QList<int>, written);
        QFETCH(QStringList, left);

        TestDb db;
        const QList<int> ids = threeAlerts(db);
        // Checks the starting list, so a later difference can be put down to the action. This call
        // also moves the chosen index, which is why the index under test is set further down.
        QCOMPARE(alertTitles(*db.manager), (QStringList{"A", "B", "C"}));
        const bool snooze = action == QLatin1String("snooze");

        // The log and the spies are attached after the setup, so they see only the signals of the
        // action itself.
        SignalLog log(db.manager.get());
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);
        QSignalSpy refresh(db.manager.get(), &CEvtManage::toRefreshAlertShowing);
        db.manager->setIndexOfRemindAgainOperInListAlert(index);
        // The expected message has to be announced before the call that prints it. Qt Test fails
        // the test if it never arrives, so this also proves that the out-of-range branch was
        // taken.
        if (written.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, snooze ? "CEvtManage::setEvtRemindAgainInDBByOper()-->>no alert at the chosen index"
                                                    : "CEvtManage::setEvtTriggeredInDBByOper()-->>no alert at the chosen index");
        if (snooze)
            db.manager->setEvtRemindAgainInDBByOper(10);
        else
            db.manager->setEvtTriggeredInDBByOper(QDate(2024, 3, 4));

        // The due times the rows were stored with; an acknowledged daily event keeps them, since
        // they also serve the following days.
        const QStringList remindTimes{"080000", "081000", "082000"};
        // Snoozed at 08:30 by 10 minutes: each comes back at 08:40, whenever it was due.
        const QStringList snoozedTimes{"084000", "084000", "084000"};
        for (int p = 0; p < 3; ++p) {
            // State of an untouched row: the remind date is 1 March and the triggered date is the
            // day before, 29 February in the leap year 2024.
            AlertState expected{"20240229", "20240301", remindTimes[p], "0"};
            // A snooze moves only the again-remind moment and leaves the triggered date alone. An
            // acknowledgement does the opposite, writing 4 March as the triggered date and keeping
            // 1 March with the due time. The flag stays "0" in both cases because the events
            // repeat.
            if (written.contains(p) && snooze)
                expected = {"20240229", "20240304", snoozedTimes[p], "0"};
            else if (written.contains(p))
                expected = {"20240304", "20240301", remindTimes[p], "0"};
            QCOMPARE(stateOf(db, ids[p]), expected);
        }
        QCOMPARE(alertTitles(*db.manager), left);
        // The database signal comes before the refresh, and each is sent once per action even when
        // three rows were written.
        const QStringList signalOrder = written.isEmpty()
                                            ? QStringList{}
                                            : QStringList{"evtDBChanged", "toRefreshAlertShowing"};
        QCOMPARE(log.names, signalOrder);
        QCOMPARE(changed.count(), signalOrder.isEmpty() ? 0 : 1);
        QCOMPARE(refresh.count(), signalOrder.isEmpty() ? 0 : 1);
    }

    void acknowledgeAllKeepsTheList()
    {
        TestDb db;
        const QList<int> ids = threeAlerts(db);
        SignalLog log(db.manager.get());
        // Chooses the middle entry to show that the following call ignores the index and writes
        // all three rows.
        db.manager->setIndexOfRemindAgainOperInListAlert(1);
        db.manager->setAllShowingEvtAlreadyTriggeredInDB(QDate(2024, 3, 4));
        for (int id : ids)
            QCOMPARE(stateOf(db, id).triggeredDate, QStringLiteral("20240304"));
        // Unlike setEvtTriggeredInDBByOper(), this call leaves the entries in the list and does
        // not emit evtDBChanged, so the pages can go on showing the alert.
        QCOMPARE(db.manager->getCntOfEvtListShowingInListAlert(), 3);
        QCOMPARE(log.names, QStringList{"toRefreshAlertShowing"});
        // Served: none of them is due again today.
        QVERIFY(!db.manager->isHasNeedReminderEvtToday(QDate(2024, 3, 4)));
        QCOMPARE(alertTitles(*db.manager), (QStringList{"A", "B", "C"}));
    }

    void alertListTakesWhatWasDueBeforeTheSendTime()
    {
        TestDb db;
        // Kind 0 is a one-time event. Its own remind moment would be 11:55, so replacing the time
        // alone gives each row a precise due second on 4 March.
        auto oneTimeAt = [&](const QString &title, const QString &againTime) {
            QStringList row = freshRow(title, 0, at(2024, 3, 4, 12, 0), 5);
            row[CEvtRecord::AgainRemindTime - 1] = againTime;
            return db.insertRow(row);
        };
        // Inserted out of time order, so the expected result below also proves that the list is
        // sorted by due moment.
        oneTimeAt(QStringLiteral("at 09:00:04"), QStringLiteral("090004"));
        oneTimeAt(QStringLiteral("at 08:00:00"), QStringLiteral("080000"));
        oneTimeAt(QStringLiteral("at 09:00:05"), QStringLiteral("090005"));
        // A weekly event due on Monday 11 March for Tuesday's occurrence.
        db.insertRow(freshRow(QStringLiteral("weekly"), 2, at(2024, 3, 5, 8, 30), 1440));

        const QDate mon(2024, 3, 4);
        CClock::setNow(QDateTime(mon, QTime(9, 0, 5)));
        const QList<QObject *> list = db.manager->getEvtListShowingInListAlertFromDBWhenAlert(mon, QTime(9, 0, 5));
        // The send time is an exclusive limit: with 09:00:05 the entry due at 09:00:04 is in and
        // the one due at 09:00:05 is out. The weekly event falls in between, at 08:30.
        QCOMPARE(titlesOf(list), (QStringList{"at 08:00:00", "weekly", "at 09:00:04"}));
        auto *weekly = qobject_cast<CEvent *>(list.at(1));
        // The start on Tuesday 5 March at 08:30 less 1440 minutes, one full day, gives Monday 4
        // March at 08:30. The entry carries both the remind moment and the date of the occurrence
        // it stands for.
        QCOMPARE(weekly->getRemindAgainDateTime(), at(2024, 3, 4, 8, 30));
        QCOMPARE(weekly->getStartDateOfRepeatEvt(), QDate(2024, 3, 5));
        // The manager is the QObject parent of the entry and so owns it; a caller must not delete
        // what the list hands out.
        QCOMPARE(weekly->parent(), db.manager.get());

        // A later selection leaves the alert list's own entries alone.
        db.manager->getNeedRemindEvtListFromDBOfCurDate(mon);
        db.manager->getNeedRemindEvtListFromDBOfCurDate(mon.addDays(1));
        QCOMPARE(alertTitles(*db.manager), (QStringList{"at 08:00:00", "weekly", "at 09:00:04"}));

        // One week on, the same row yields the next occurrence: due Monday 11 March at 08:30 for
        // Tuesday 12 March. The one-time events of 4 March no longer appear.
        const QDate nextMon(2024, 3, 11);
        CClock::setNow(QDateTime(nextMon, QTime(8, 30, 1)));
        const QList<QObject *> next = db.manager->getEvtListShowingInListAlertFromDBWhenAlert(nextMon, QTime(8, 30, 1));
        QCOMPARE(titlesOf(next), QStringList{"weekly"});
        // The pointer is taken anew from the latest list, because a fresh read may replace the
        // earlier entries.
        weekly = qobject_cast<CEvent *>(next.first());
        QCOMPARE(weekly->getRemindAgainDateTime(), at(2024, 3, 11, 8, 30));
        QCOMPARE(weekly->getStartDateOfRepeatEvt(), QDate(2024, 3, 12));
    }

    // In normal mode each read replaces the list with what is due at that time. In single mode a
    // read adds newly due entries to those already listed, without repeating any, and keeps the
    // list even if nothing is due or an entry has been acknowledged.
    void singleAlertMode_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("acknowledgeKept");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("third"); // at an alert with nothing due

        QTest::newRow("normal") << false << false << QStringList{"A", "B"} << QStringList{};
        QTest::newRow("normal, first acknowledged") << false << true << QStringList{"B"} << QStringList{};
        QTest::newRow("single, no duplicate") << true << false << QStringList{"A", "B"} << QStringList{"A", "B"};
        QTest::newRow("single, first acknowledged") << true << true << QStringList{"A", "B"}
                                                    << QStringList{"A", "B"};
    }

    void singleAlertMode()
    {
        QFETCH(bool, single);
        QFETCH(bool, acknowledgeKept);
        QFETCH(QStringList, second);
        QFETCH(QStringList, third);

        TestDb db;
        db.insertRow(freshRow(QStringLiteral("A"), 0, at(2024, 3, 4, 8, 5), 5));
        db.insertRow(freshRow(QStringLiteral("B"), 0, at(2024, 3, 4, 8, 15), 5));
        QVERIFY(!db.manager->GetIsSingleAlert());
        db.manager->SetIsSingleAlert(single);
        QCOMPARE(db.manager->GetIsSingleAlert(), single);

        const QDate mon(2024, 3, 4);
        CClock::setNow(QDateTime(mon, QTime(8, 0, 5)));
        QCOMPARE(titlesOf(db.manager->getEvtListShowingInListAlertFromDBWhenAlert(mon, QTime(8, 0, 5))),
                 QStringList{"A"});
        // Acknowledges A but leaves it listed. The next normal read then finds B alone, while
        // single mode still carries A along.
        if (acknowledgeKept)
            db.manager->setAllShowingEvtAlreadyTriggeredInDB(mon);
        CClock::setNow(QDateTime(mon, QTime(8, 10, 5)));
        QCOMPARE(titlesOf(db.manager->getEvtListShowingInListAlertFromDBWhenAlert(mon, QTime(8, 10, 5))), second);
        // At 07:00 neither event is due, as A starts being due at 08:00 and B at 08:10. This read
        // shows whether old entries are dropped or kept.
        QCOMPARE(titlesOf(db.manager->getEvtListShowingInListAlertFromDBWhenAlert(mon, QTime(7, 0))), third);
        QCOMPARE(db.manager->getCntOfEvtListShowingInListAlert(), third.size());
    }

    void snoozeWrites_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("alertMins");
        QTest::addColumn<QString>("againDate"); // stored before, empty: the remind moment
        QTest::addColumn<QString>("againTime");
        QTest::addColumn<QDateTime>("alertAt"); // when the pages read the alert list
        QTest::addColumn<int>("minutes");
        QTest::addColumn<AlertState>("expected");

        // A snooze counts from the moment it is taken (here the moment the
        // list was read), not from the due moment.
        QTest::newRow("taken at 23:55:10, plus 10 crosses midnight")
            << 0 << at(2024, 3, 5, 0, 0) << 5 << "" << "" << at(2024, 3, 4, 23, 55, 10) << 10
            << AlertState{"20240303", "20240305", "000510", "0"};
        QTest::newRow("twenty minutes late, plus 5 is 5 from now")
            << 0 << at(2024, 3, 4, 9, 5) << 5 << "" << "" << at(2024, 3, 4, 9, 20) << 5
            << AlertState{"20240303", "20240304", "092500", "0"};
        // The count starts at 09:10:05, when the list was read, so ten minutes lead to 09:20:05
        // and not to 09:20:00 as the stored 09:10:00 would suggest.
        QTest::newRow("a snoozed alert again")
            << 0 << at(2024, 3, 4, 9, 5) << 5 << "20240304" << "091000" << at(2024, 3, 4, 9, 10, 5) << 10
            << AlertState{"20240303", "20240304", "092005", "0"};
        QTest::newRow("daily, half a minute after its due moment")
            << 1 << at(2024, 3, 1, 9, 5) << 5 << "" << "" << at(2024, 3, 4, 9, 0, 30) << 10
            << AlertState{"20240229", "20240304", "091030", "0"};
        // The first remind moment is Monday 4 March at 23:55, so the triggered date starts as 3
        // March. Ten minutes after 23:55:10 on 11 March is 00:05:10 on 12 March, and the date must
        // roll over along with the time.
        QTest::newRow("weekly a day ahead, second Monday, across midnight")
            << 2 << at(2024, 3, 5, 23, 55) << 1440 << "" << "" << at(2024, 3, 11, 23, 55, 10) << 10
            << AlertState{"20240303", "20240312", "000510", "0"};
        // 1440 minutes change the date and leave the time of day as it was, seconds included.
        QTest::newRow("a day's worth")
            << 1 << at(2024, 3, 1, 9, 5) << 5 << "" << "" << at(2024, 3, 4, 9, 0, 30) << 1440
            << AlertState{"20240229", "20240305", "090030", "0"};
    }

    void snoozeWrites()
    {
        QFETCH(int, kind);
        QFETCH(QDateTime, start);
        QFETCH(int, alertMins);
        QFETCH(QString, againDate);
        QFETCH(QString, againTime);
        QFETCH(QDateTime, alertAt);
        QFETCH(int, minutes);
        QFETCH(AlertState, expected);

        TestDb db;
        const int id = alertOne(db, kind, start, alertMins, againDate, againTime, alertAt);
        QVERIFY(id > 0);
        // alertOne() guarantees a single entry, so index 0 addresses the event just stored.
        db.manager->setIndexOfRemindAgainOperInListAlert(0);
        db.manager->setEvtRemindAgainInDBByOper(minutes);
        QCOMPARE(stateOf(db, id), expected);
    }

    // Acknowledging a one-time event sets its flag to "1". Since that entry can stay listed, it
    // may still be snoozed, and the snooze must reset the flag to "0" or the event would never
    // come due again.
    void snoozeAfterAcknowledgeKeptClearsTheFlag()
    {
        TestDb db;
        const int id = db.insertRow(freshRow(QStringLiteral("E"), 0, at(2024, 3, 4, 9, 5), 5));
        const QDate mon(2024, 3, 4);
        CClock::setNow(QDateTime(mon, QTime(9, 0, 5)));
        db.manager->getEvtListShowingInListAlertFromDBWhenAlert(mon, QTime(9, 0, 5));
        db.manager->setAllShowingEvtAlreadyTriggeredInDB(mon);
        QCOMPARE(stateOf(db, id).isTriggered, QStringLiteral("1"));
        db.manager->setIndexOfRemindAgainOperInListAlert(0);
        db.manager->setEvtRemindAgainInDBByOper(10);
        // The triggered date is still 3 March because acknowledging a one-time event changes the
        // flag and not that date. The new moment is 09:00:05 plus ten minutes.
        QCOMPARE(stateOf(db, id), (AlertState{"20240303", "20240304", "091005", "0"}));
        // Asked from 09:00:05 on, the manager must again find a pending reminder for the day,
        // namely the one at 09:10:05.
        QVERIFY(db.manager->isHasNeedReminderEvtTodayFrom(mon, QTime(9, 0, 5)));
    }

    // A one-time event is closed by its flag. A repeating one records the day its occurrence was
    // originally due and gets its own remind date and time back, whatever snooze was stored and
    // whatever date the acknowledgement came in on.
    void acknowledgeWrites_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("alertMins");
        QTest::addColumn<QString>("againDate");
        QTest::addColumn<QString>("againTime");
        QTest::addColumn<QDateTime>("alertAt");
        QTest::addColumn<QDate>("curDate"); // the date the pages acknowledge with
        QTest::addColumn<AlertState>("expected");

        QTest::newRow("one-time") << 0 << at(2024, 3, 4, 9, 5) << 5 << "" << "" << at(2024, 3, 4, 9, 0, 10)
                                  << QDate(2024, 3, 4) << AlertState{"20240303", "20240304", "090000", "1"};
        // The own remind moment is 4 March at 23:55. The time goes back to 23:55:00, but the date
        // stays on the snoozed 5 March.
        QTest::newRow("one-time snoozed past midnight keeps the snoozed date")
            << 0 << at(2024, 3, 5, 0, 0) << 5 << "20240305" << "000500" << at(2024, 3, 5, 0, 5, 10)
            << QDate(2024, 3, 5) << AlertState{"20240303", "20240305", "235500", "1"};
        QTest::newRow("weekly on a Monday") << 2 << at(2024, 3, 4, 9, 5) << 5 << "" << "" << at(2024, 3, 11, 9, 0, 10)
                                            << QDate(2024, 3, 11) << AlertState{"20240311", "20240304", "090000", "0"};
        // The occurrence was due on Monday 11 March, so that day is recorded although the
        // acknowledgement carries 12 March. The remind moment returns to the first Monday at
        // 09:00.
        QTest::newRow("weekly snoozed from Monday into Tuesday")
            << 2 << at(2024, 3, 4, 9, 5) << 5 << "20240312" << "000300" << at(2024, 3, 12, 0, 3, 10)
            << QDate(2024, 3, 12) << AlertState{"20240311", "20240304", "090000", "0"};
        QTest::newRow("weekly a day ahead") << 2 << at(2024, 3, 5, 9, 30) << 1440 << "" << ""
                                            << at(2024, 3, 11, 9, 30, 10) << QDate(2024, 3, 11)
                                            << AlertState{"20240311", "20240304", "093000", "0"};
        // The passed date is a day later than the alert, yet 11 March is written, the day the
        // listed occurrence was due.
        QTest::newRow("weekly a day ahead, acknowledged after midnight")
            << 2 << at(2024, 3, 5, 9, 30) << 1440 << "" << "" << at(2024, 3, 11, 9, 30, 10) << QDate(2024, 3, 12)
            << AlertState{"20240311", "20240304", "093000", "0"};
        // Recording 4 March, not 5 March, matters here: with the later date the regular alert of 5
        // March at 23:53 would count as already served.
        QTest::newRow("daily snoozed across midnight")
            << 1 << at(2024, 3, 1, 23, 58) << 5 << "20240305" << "000300" << at(2024, 3, 5, 0, 3, 10)
            << QDate(2024, 3, 5) << AlertState{"20240304", "20240301", "235300", "0"};
        // The start on 1 February at 00:02 less five minutes falls on 31 January at 23:57. For the
        // occurrence of 1 March the same step lands on 29 February, so the due day cannot be taken
        // from a fixed day of the month.
        QTest::newRow("monthly on the 1st, a day ahead, on 29 February")
            << 3 << at(2024, 2, 1, 0, 2) << 5 << "" << "" << at(2024, 2, 29, 23, 57, 10) << QDate(2024, 2, 29)
            << AlertState{"20240229", "20240131", "235700", "0"};
    }

    void acknowledgeWrites()
    {
        QFETCH(int, kind);
        QFETCH(QDateTime, start);
        QFETCH(int, alertMins);
        QFETCH(QString, againDate);
        QFETCH(QString, againTime);
        QFETCH(QDateTime, alertAt);
        QFETCH(QDate, curDate);
        QFETCH(AlertState, expected);

        TestDb db;
        const int id = alertOne(db, kind, start, alertMins, againDate, againTime, alertAt);
        QVERIFY(id > 0);
        db.manager->setIndexOfRemindAgainOperInListAlert(0);
        db.manager->setEvtTriggeredInDBByOper(curDate);
        QCOMPARE(stateOf(db, id), expected);
    }

    void alertTexts_data()
    {
        QTest::addColumn<QString>("endTime"); // stored text; empty: no end
        QTest::addColumn<QString>("marked");

        // The end time is shown on a 12-hour clock while the start stays on a 24-hour one. The
        // critical values are the hours 0 and 12, which both read 12: 00:15 becomes 12:15 AM and
        // 12:30 becomes 12:30 PM.
        QTest::newRow("15:00") << "150000" << "03:00 PM";
        QTest::newRow("09:40") << "094000" << "09:40 AM";
        QTest::newRow("12:30") << "123000" << "12:30 PM";
        QTest::newRow("00:15") << "001500" << "12:15 AM";
        QTest::newRow("invalid") << "" << "";
        QTest::newRow("13:05") << "130500" << "01:05 PM";
        // The seconds are cut off and not rounded, so 23:59:59 stays 11:59 PM.
        QTest::newRow("23:59") << "235959" << "11:59 PM";
        QTest::newRow("12:00") << "120000" << "12:00 PM";
        QTest::newRow("00:00") << "000000" << "12:00 AM";
        QTest::newRow("01:00") << "010000" << "01:00 AM";
        QTest::newRow("11:59") << "115900" << "11:59 AM";
    }

    void alertTexts()
    {
        QFETCH(QString, endTime);
        QFETCH(QString, marked);

        TestDb db;
        QStringList row = freshRow(QStringLiteral("Dentist"), 0, at(2024, 3, 4, 10, 0), 5, QDateTime(),
                                   QStringLiteral("bring the card"));
        // End date and end time are filled or cleared together, so the empty case is an event
        // without any end.
        row[CEvtRecord::EndDate - 1] = endTime.isEmpty() ? QString() : QStringLiteral("20240304");
        row[CEvtRecord::EndTime - 1] = endTime;
        db.insertRow(row);
        const QDate mon(2024, 3, 4);
        CClock::setNow(QDateTime(mon, QTime(9, 55, 1)));
        db.manager->getEvtListShowingInListAlertFromDBWhenAlert(mon, QTime(9, 55, 1));
        db.manager->setIndexOfRemindAgainOperInListAlert(0);

        // Without an end the dash and its trailing space remain. This text has one space between
        // date and time, the next one has two; both are part of the expected output.
        QCOMPARE(db.manager->getSingleAlertContentFromEvtListShowingInListAlert(),
                 QStringLiteral("04.03.2024 10:00 - ") + marked + QStringLiteral("\nDentist / bring the card"));
        QCOMPARE(db.manager->getAlertStartDateTimeFromEvtListShowingInListAlert(),
                 QStringLiteral("04.03.2024  10:00 - ") + marked);
        QCOMPARE(db.manager->getAlertTitleFromEvtListShowingInListAlert(), QStringLiteral("Dentist"));
        QCOMPARE(db.manager->getAlertContentFromEvtListShowingInListAlert(), QStringLiteral("bring the card"));
    }

    void textsOfTheChosenAndTheFirstEntry()
    {
        TestDb db;
        db.insertRow(freshRow(QStringLiteral("first"), 0, at(2024, 3, 4, 8, 5), 5, at(2024, 3, 4, 9, 0),
                              QStringLiteral("one")));
        // Daily, a day ahead: the alert of 4 March is for 5 March.
        db.insertRow(freshRow(QStringLiteral("second"), 1, at(2024, 3, 1, 8, 30), 1440, at(2024, 3, 1, 14, 0),
                              QStringLiteral("two")));
        const QDate mon(2024, 3, 4);
        CClock::setNow(QDateTime(mon, QTime(9, 0)));
        db.manager->getEvtListShowingInListAlertFromDBWhenAlert(mon, QTime(9, 0));
        // With the second entry chosen, the title, content and date texts follow the index,
        // whereas the single-alert text goes on describing the first entry.
        db.manager->setIndexOfRemindAgainOperInListAlert(1);
        QCOMPARE(db.manager->getAlertTitleFromEvtListShowingInListAlert(), QStringLiteral("second"));
        QCOMPARE(db.manager->getAlertContentFromEvtListShowingInListAlert(), QStringLiteral("two"));
        // The date shown is that of the occurrence, 5 March, and not the alert's day. The end is
        // stored for 1 March at 14:00, and only its time is used here.
        QCOMPARE(db.manager->getAlertStartDateTimeFromEvtListShowingInListAlert(),
                 QStringLiteral("05.03.2024  08:30 - 02:00 PM"));
        QCOMPARE(db.manager->getSingleAlertContentFromEvtListShowingInListAlert(),
                 QStringLiteral("04.03.2024 08:05 - 09:00 AM\nfirst / one"));
    }

    void textsWithoutAnEntry_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("index");
        QTest::newRow("empty list") << 0 << 0;
        QTest::newRow("past the end") << 1 << 1;
        // For the texts a negative index means no entry at all, unlike for the actions, where it
        // means the whole list.
        QTest::newRow("negative") << 1 << -1;
    }

    void textsWithoutAnEntry()
    {
        QFETCH(int, entries);
        QFETCH(int, index);

        TestDb db;
        if (entries)
            db.insertRow(freshRow(QStringLiteral("E"), 0, at(2024, 3, 4, 8, 5), 5));
        const QDate mon(2024, 3, 4);
        CClock::setNow(QDateTime(mon, QTime(9, 0)));
        QCOMPARE(db.manager->getEvtListShowingInListAlertFromDBWhenAlert(mon, QTime(9, 0)).size(), entries);
        db.manager->setIndexOfRemindAgainOperInListAlert(index);
        QCOMPARE(db.manager->getAlertTitleFromEvtListShowingInListAlert(), QString());
        QCOMPARE(db.manager->getAlertContentFromEvtListShowingInListAlert(), QString());
        QTest::ignoreMessage(QtDebugMsg,
                             "CEvtManage::getAlertStartDateTimeFromEvtListShowingInListAlert()-->> Pointer = NULL");
        QCOMPARE(db.manager->getAlertStartDateTimeFromEvtListShowingInListAlert(), QString());
        // The single-alert text does not depend on the index, so it is empty only when the list
        // is.
        QCOMPARE(db.manager->getSingleAlertContentFromEvtListShowingInListAlert().isEmpty(), entries == 0);
    }

    // A failed write keeps the row as it was (the alert comes back); the
    // entries still leave the list and the pages still hear of it.
    void failedWritesAreLogged()
    {
        TestDb db;
        threeAlerts(db);
        // The table is dropped after the list was read. The entries live on in memory, so the
        // actions still run but their updates fail.
        QVERIFY(db.exec(QStringLiteral("drop table evtListTable;")));
        SignalLog log(db.manager.get());
        db.manager->setIndexOfRemindAgainOperInListAlert(1);
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::setEvtRemindAgainInDB()-->>edit evt in db false");
        db.manager->setEvtRemindAgainInDBByOper(10);
        QCOMPARE(alertTitles(*db.manager), (QStringList{"A", "C"}));
        // alertTitles() has moved the index, so it is set again, this time to cover both remaining
        // entries.
        db.manager->setIndexOfRemindAgainOperInListAlert(-1);
        // One announcement covers one message, and each of the two failing writes prints its own.
        for (int i = 0; i < 2; ++i)
            QTest::ignoreMessage(QtDebugMsg, "CEvtManage::setEvtInDBTriggered()-->>edit evt in db false");
        db.manager->setEvtTriggeredInDBByOper(QDate(2024, 3, 4));
        QCOMPARE(db.manager->getCntOfEvtListShowingInListAlert(), 0);
        // Both actions send the full pair of signals although no row could be written.
        QCOMPARE(log.names, (QStringList{"evtDBChanged", "toRefreshAlertShowing", "evtDBChanged",
                                         "toRefreshAlertShowing"}));
    }

    void snoozeByNoMinutesChangesNothing_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -10;
    }

    void snoozeByNoMinutesChangesNothing()
    {
        QFETCH(int, minutes);
        TestDb db;
        const QList<int> ids = threeAlerts(db);
        const AlertState before = stateOf(db, ids[0]);
        SignalLog log(db.manager.get());
        // Choosing the whole list makes the check strict: a refusal that came too late would touch
        // three entries.
        db.manager->setIndexOfRemindAgainOperInListAlert(-1);
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::setEvtRemindAgainInDBByOper()-->>snooze minutes must be positive");
        db.manager->setEvtRemindAgainInDBByOper(minutes);
        QCOMPARE(stateOf(db, ids[0]), before);
        QCOMPARE(db.manager->getCntOfEvtListShowingInListAlert(), 3);
        // The refusal happens before any write, removal or signal, so the pages have nothing to
        // redraw.
        QVERIFY(log.names.isEmpty());
    }

    // The due list reads the series table only when the file changed since
    // it last did: a skip written by this connection or another one, and
    // its removal, count at the next alert.
    void dueListFollowsSeriesChanges_data()
    {
        QTest::addColumn<bool>("byThisConnection");
        QTest::newRow("another connection") << false;
        QTest::newRow("this connection") << true;
    }

    void dueListFollowsSeriesChanges()
    {
        QFETCH(bool, byThisConnection);
        TestDb db;
        const QList<int> ids = threeAlerts(db);
        const QDate monday(2024, 3, 4);
        auto dueTitles = [&] { return titlesOf(db.manager->getNeedRemindEvtListFromDBOfCurDate(monday)); };
        QCOMPARE(dueTitles(), (QStringList{"A", "B", "C"}));
        // Repeated with nothing changed in between, so the second answer must hold without a new
        // read of the series table.
        QCOMPARE(dueTitles(), (QStringList{"A", "B", "C"}));
        if (byThisConnection) {
            // skipOccurrence() takes an event object, so the row is decoded first; stored owns
            // that object and has to outlive the call.
            auto stored = db.decoded(QStringLiteral("select * from evtListTable where id = %1;").arg(ids.at(1)));
            QCOMPARE(int(stored.size()), 1);
            QVERIFY(db.seriesEdits->skipOccurrence(stored.front().get(), monday));
        } else {
            // Writes the skip straight into the table, past the manager's own code, with the
            // occurrence as yyyyMMdd text.
            QVERIFY(db.exec(QStringLiteral("insert into evtSeriesTable (evtId, occurrence, change) values (%1, '20240304', 'skip');")
                                .arg(ids.at(1))));
        }
        // Skipping B for 4 March removes it from the due list, and from the alert list read next,
        // without touching its row in evtListTable.
        QCOMPARE(dueTitles(), (QStringList{"A", "C"}));
        QCOMPARE(titlesOf(db.manager->getEvtListShowingInListAlertFromDBWhenAlert(monday, QTime(8, 30))),
                 (QStringList{"A", "C"}));
        // In both data rows the removal goes through db.exec(), and B has to return to its old
        // place between A and C.
        QVERIFY(db.exec(QStringLiteral("delete from evtSeriesTable where evtId = %1;").arg(ids.at(1))));
        QCOMPARE(dueTitles(), (QStringList{"A", "B", "C"}));
    }

    void perEventWritersRefuseNull()
    {
        TestDb db;
        // A null event is answered with false by both writers, so callers can pass on a failed
        // lookup without a check of their own.
        QVERIFY(!db.manager->setEvtInDBTriggered(nullptr, QDate(2024, 3, 4)));
        QVERIFY(!db.manager->setEvtRemindAgainInDB(nullptr, 5));
    }
};

// Generates a main() based on QCoreApplication, so the tests need no display. The .moc include
// must follow because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestAlertList)
#include "tst_alertlist.moc"
