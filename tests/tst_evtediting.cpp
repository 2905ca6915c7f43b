/*
 * Runs the event manager's writes and lookups against a SQLite file and checks the stored rows,
 * the evtDBChanged signal and the debug lines that come out. The tests work under a set clock:
 * they build a TestDb, send events through its manager and read the table back as text to compare
 * with rows worked out by hand. Many fill the table to 500 rows first, because an insertion then
 * looks for something to delete before it adds. Helpers that watch or disturb the manager's
 * connection must be created before the TestDb. The executable also serves as the other process in
 * the two-writer test.
 */
#include "CClock.h"
#include "CEvent.h"
#include "CDbConnection.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "FirstConnection.h"
#include "MemberOrder.h"
#include "RowBuilders.h"
#include "StatementTrace.h"
#include "TestDb.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

namespace {

// The "today" against which dates in the tests count as past or future, unless a test sets its own
// clock: 15 March 2024 is past, 1 June 2024 is to come. The second writer process uses it too.
const QDateTime kNow(QDate(2024, 5, 20), QTime(10, 0, 0));

// Refuses reads of the event table on the first connection opened while it
// exists (the manager's, when made before the TestDb), while refusing is
// set: the count of an insertion then fails as a busy database makes it.
class ReadRefusal
{
public:
    // The hook and the authorizer keep a bare pointer to this object, so it must stay at its
    // address and outlive the connection. Declared before the TestDb, it is destroyed after it.
    // SQLite calls the authorizer while preparing a statement, so a change of refusing acts on
    // statements prepared afterwards.
    ReadRefusal()
        : m_first([this](sqlite3 *db) { sqlite3_set_authorizer(db, &ReadRefusal::authorize, this); })
    {
    }

    // To be checked before a test relies on refusing: if no connection was caught, nothing would
    // be refused and the test would show nothing.
    bool attached() const { return m_first.attached(); }
    bool refusing = false;

private:
    static int authorize(void *data, int action, const char *table, const char *, const char *, const char *)
    {
        const auto *r = static_cast<ReadRefusal *>(data);
        // The third argument is a table name for SQLITE_READ but something else for other actions,
        // so the action is tested first. The column name is ignored: a read of any column counts,
        // while inserts, deletes and other tables pass. SQLITE_DENY makes the statement fail to
        // prepare.
        const bool read = action == SQLITE_READ && table && qstrcmp(table, "evtListTable") == 0;
        return r->refusing && read ? SQLITE_DENY : SQLITE_OK;
    }

    FirstConnection m_first;
};

} // namespace

// Adding, editing, deleting and finding events, and the room an insertion
// into a full table makes. Expected rows are written out by hand.
class TestEvtEditing : public QObject
{
    Q_OBJECT

    // A new event alerted 15 minutes ahead.
    static std::unique_ptr<CEvent> event(const QString &title, const QDateTime &start, int repeat = 0,
                                         const QString &content = QStringLiteral("content"))
    {
        // The lead of 15 minutes is set here; a test that needs another one changes both the lead
        // and the alert time on the result.
        return freshEvent(title, repeat, start, 15, QDateTime(), content);
    }

    // A full table of 500 rows: the given ones, then daily events that
    // started long ago, which no clean-up ever removes.
    static void fillTo500(TestDb &db)
    {
        // Call this after the test's own rows are in, with at most 500 of them: 6 rows get 494
        // fillers. A failed QVERIFY in here returns from this helper alone, and the calling test
        // goes on.
        const int n = 500 - db.count();
        QVERIFY(db.insertCopies(TestDb::eventTexts(QStringLiteral("filler"), 1, QStringLiteral("20200101")), n));
        QCOMPARE(db.count(), 500);
    }

    // The titles in order of id, which is the order of insertion, without the fillers. Comparing
    // this list shows both which of a test's rows survived and that a new row came last. A test's
    // own rows must therefore not be titled "filler", except where it means them as padding.
    static QStringList titles(const TestDb &db)
    {
        return db.firstCells(QStringLiteral("select title from evtListTable where title <> 'filler' order by id;"));
    }

private slots:
    // QtTest runs init() before and cleanup() after each test function, and for a data-driven one
    // around each data row, so a clock that a test sets for itself does not leak into the next.
    void init() { CClock::setNow(kNow); }
    void cleanup() { CClock::reset(); }

    // Pins the names, parameter types and order of the manager's meta-object members. Signatures
    // are in the normalised form that moc stores, "CEvent*" without a blank, so a renamed method
    // or a changed parameter type has to be changed here as well.
    void interfaceForPages()
    {
        const QMetaObject &mo = CEvtManage::staticMetaObject;
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Signal,
                                {"indexInEvtListOfSelDateChanged()", "indexInEvtListOfShowingChanged()",
                                 "evtListOfSelDateChanged()", "evtDBChanged()", "newEvtQMLOperationChanged()",
                                 "toRefreshAlertShowing()", "setAlertTimerSignal()"});
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Property,
                                {"indexInEvtListOfShowing", "isEvtListOfShowingClicked",
                                 "selEvtTitleInEvtListOfShowing", "selEvtContentInEvtListOfShowing",
                                 "selEvtStartDateTimeInEvtListOfShowing", "is_newEvtQMLOperIsAdd_notEdit"});
        COMPARE_LEADING_MEMBERS(
            mo, MemberKind::Invokable,
            {"addEvtInToDB(CEvent*)", "delEvtFromDB(CEvent*)", "editEvtInDB(CEvent*)", "isEvtExistInDB(CEvent*)",
             "isDateHasEvt(QDate)", "GetEvtListOfSelectedDateFromDB(QDate)", "getSelEvtInEvtListOfShowingMonth()",
             "getMinIndexInEvtListOfShowingMonthCloseTo(QDate)", "GetCntOfEvtListOfSelectedDate()",
             "getEvtStartDateInShowingMonthListBy(int)", "checkEvtInDBAndSetOverdue(QDate)",
             "isHasNeedReminderEvtToday(QDate)", "isHasNeedReminderEvtTodayFrom(QDate,QTime)",
             "setIndexOfRemindAgainOperInListAlert(int)", "setEvtRemindAgainInDBByOper(int)",
             "setEvtTriggeredInDBByOper(QDate)", "setAllShowingEvtAlreadyTriggeredInDB(QDate)",
             "getSingleAlertContentFromEvtListShowingInListAlert()", "getAlertContentFromEvtListShowingInListAlert()",
             "getAlertTitleFromEvtListShowingInListAlert()", "getAlertStartDateTimeFromEvtListShowingInListAlert()",
             "isNewEvtRemindDateTimeEarlyThanNow(int,int,int,int,int,int)", "isCntOfEvtInDBMoreThan500()",
             "delEvtInDBDaysAgo(QDate,int)", "getNeedRemindEvtListFromDBOfCurDate(QDate)", "sendSetAlertTimerSignal()",
             "getEarliestAlertTimeOfToday(QDate)", "getEarliestAlertTimeOfTodayFrom(QDate,QTime)",
             "getCntOfEvtListShowingInListAlert()", "getEvtListShowingInListAlertFromDBWhenAlert(QDate,QTime)",
             "DelSettingsOverDueEvent(int)", "SetIsSingleAlert(bool)", "GetIsSingleAlert()", "printAllEvtInDB()",
             "delAllEvtInDB()"});
    }

    void addWritesOneRow()
    {
        TestDb db;
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);
        // A Sunday, alerted 15 minutes ahead (code 1), every week.
        auto e = event(QStringLiteral("Swim"), QDateTime(QDate(2024, 5, 26), QTime(7, 30, 5)), 2);
        // The type is the last plain number of the row, just before the end date and time; 3
        // differs from the other codes in the row, so a swapped column would show.
        e->setEventType(3);
        QVERIFY(db.manager->addEvtInToDB(e.get()));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(e->getIndexOfEvtInDB(), 0); // the new id is not read back

        const auto rows = db.query(QStringLiteral("select * from evtListTable;"));
        QCOMPARE(rows.size(), 1);
        // The id is assigned by the table, so it is only checked to be positive, and mid(1) leaves
        // it out of the comparison below.
        QVERIFY(rows[0][0].toInt() > 0);
        const QStringList expected = {"Swim", "content", "20240526", "071505", "20240526", "073005", "0", "0",
                                      "1", "2", "20240525", "20240526", "071505", "7", "3", "20240526", "083005"};
        // Read in order: title, content, alert date and time (07:30:05 less 15 minutes is
        // 07:15:05), start, two flags, alert code 1, repeat kind 2. Then the triggered date, 25
        // May, which is the day before the first alert; the remind-again date and time, equal to
        // the alert; weekday 7 for Sunday; type 3; and the end, an hour after the start.
        QCOMPARE(rows[0].mid(1), expected);
    }

    void refusesNullEvents()
    {
        StatementTrace trace;
        TestDb db;
        // Without this, an empty trace at the end could also mean that the trace never saw the
        // connection.
        QVERIFY(trace.attached());
        // Empties the trace of what opening the store ran, so that the comparison with an empty
        // list below covers just the four calls.
        trace.take();
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);
        QVERIFY(!db.manager->addEvtInToDB(nullptr));
        QVERIFY(!db.manager->editEvtInDB(nullptr));
        QVERIFY(!db.manager->delEvtFromDB(nullptr));
        QVERIFY(!db.manager->isEvtExistInDB(nullptr));
        QCOMPARE(trace.take(), QStringList());
        QCOMPARE(changed.count(), 0);
    }

    void refusesInvalidStart_data()
    {
        QTest::addColumn<QDateTime>("start");
        // Each of these gives an invalid QDateTime. A date with month 13 is as invalid as no date,
        // and a valid time does not make up for it.
        QTest::newRow("null") << QDateTime();
        QTest::newRow("month 13 from saveEvent") << QDateTime(QDate(2024, 13, 1), QTime(9, 0));
        QTest::newRow("time without a date") << QDateTime(QDate(), QTime(9, 0));
    }

    void refusesInvalidStart()
    {
        QFETCH(QDateTime, start);
        StatementTrace trace;
        TestDb db;
        const int id = db.insertEvent(QStringLiteral("kept"), 0, QStringLiteral("20240601"));
        trace.take();
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);

        auto e = event(QStringLiteral("bad"), start, 1);
        // ignoreMessage() does more than hide the line: QtTest fails the test when the message
        // does not come. It therefore also checks that the refusal was reported, with exactly this
        // text.
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::addEvtInToDB()-->>invalid start date-time");
        QVERIFY(!db.manager->addEvtInToDB(e.get()));
        // With the id of a stored row, the edit has a row to hit, so it can fail only because of
        // the start.
        e->setIndexOfEvtInDB(id);
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::editEvtInDB()-->>invalid start date-time");
        QVERIFY(!db.manager->editEvtInDB(e.get()));

        QCOMPARE(trace.take(), QStringList());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(titles(db), QStringList{"kept"});
    }

    void editRewritesOnlyItsRow()
    {
        TestDb db;
        const int other = db.insertEvent(QStringLiteral("other"), 0, QStringLiteral("20240601"));
        const int id = db.insertEvent(QStringLiteral("old"), 0, QStringLiteral("20240601"));
        const QStringList otherBefore = db.query(QStringLiteral("select * from evtListTable where id = %1;").arg(other)).value(0);
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);

        auto e = event(QStringLiteral("new"), QDateTime(QDate(2024, 6, 3), QTime(18, 0, 0)), 4, QStringLiteral("text"));
        // 1440 minutes are a day, stored as alert code 4, and the alert moves to 2 June 18:00. The
        // remind-again time keeps the 3 June 17:45 it got from the 15-minute lead, so setting the
        // lead and the alert does not move it.
        e->setAlartMinsBeforeEvt(1440);
        e->setRemindDateTime(QDateTime(QDate(2024, 6, 2), QTime(18, 0, 0)));
        e->setIsTriggered(true);
        e->setIsOverdue(true);
        e->setEventType(7);
        e->setIndexOfEvtInDB(id);
        QVERIFY(db.manager->editEvtInDB(e.get()));
        QCOMPARE(changed.count(), 1);

        // Remind-again and triggered dates still those of the 15-minute alert.
        const QStringList expected = {QString::number(id), "new", "text", "20240602", "180000", "20240603", "180000",
                                      "1", "1", "4", "4", "20240602", "20240603", "174500", "1", "7", "20240603", "190000"};
        // value(0) gives an empty list when the row is missing, so a lost row shows as a failed
        // comparison and not as an index out of range.
        QCOMPARE(db.query(QStringLiteral("select * from evtListTable where id = %1;").arg(id)).value(0), expected);
        QCOMPARE(db.query(QStringLiteral("select * from evtListTable where id = %1;").arg(other)).value(0), otherBefore);

        // A row that is gone: nothing changed, and that is a failure.
        e->setIndexOfEvtInDB(9999);
        // An UPDATE that matches no row is a success to SQLite. The manager has to look at the
        // number of changed rows to return false here.
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::editEvtInDB()-->>edit evt in db false");
        QVERIFY(!db.manager->editEvtInDB(e.get()));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(db.count(), 2);
    }

    void deleteRemovesOnlyItsRow()
    {
        TestDb db;
        const int a = db.insertEvent(QStringLiteral("a"), 0, QStringLiteral("20240601"));
        db.insertEvent(QStringLiteral("b"), 0, QStringLiteral("20240601"));
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);

        // Nothing but the id is set: the deletion goes by id and needs neither title nor start.
        CEvent e;
        e.setIndexOfEvtInDB(a);
        QVERIFY(db.manager->delEvtFromDB(&e));
        QCOMPARE(titles(db), QStringList{"b"});
        QCOMPARE(changed.count(), 1);

        CEvent never; // id 0: never stored
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::delEvtFromDB()-->>delete evt from db false");
        QVERIFY(!db.manager->delEvtFromDB(&never));
        QCOMPARE(titles(db), QStringList{"b"});
        QCOMPARE(changed.count(), 1);
    }

    void writeFailuresAreReported()
    {
        TestDb db;
        const int id = db.insertEvent(QStringLiteral("a"), 0, QStringLiteral("20240601"));
        // The row exists, so the failures below come from the refused statements and not from a
        // missing id. The return value and the debug lines are the same as for a missing row, so a
        // caller cannot tell the two cases apart.
        QVERIFY(db.refuse(QStringLiteral("update")));
        QVERIFY(db.refuse(QStringLiteral("delete")));
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);
        auto e = event(QStringLiteral("b"), QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        e->setIndexOfEvtInDB(id);
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::editEvtInDB()-->>edit evt in db false");
        QVERIFY(!db.manager->editEvtInDB(e.get()));
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::delEvtFromDB()-->>delete evt from db false");
        QVERIFY(!db.manager->delEvtFromDB(e.get()));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(titles(db), QStringList{"a"});
    }

    void existence_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<bool>("exists");
        // The title must match exactly, with case and blanks, and the start to the second:
        // 09:30:01 is already another event.
        const QDateTime stored(QDate(2024, 3, 15), QTime(9, 30, 0));
        QTest::newRow("same, other content") << "Dentist" << stored << true;
        QTest::newRow("other case") << "dentist" << stored << false;
        QTest::newRow("trailing blank") << "Dentist " << stored << false;
        QTest::newRow("one second later") << "Dentist" << stored.addSecs(1) << false;
        QTest::newRow("next day") << "Dentist" << stored.addDays(1) << false;
    }

    void existence()
    {
        QFETCH(QString, title);
        QFETCH(QDateTime, start);
        QFETCH(bool, exists);
        TestDb db;
        db.insertEvent(QStringLiteral("Dentist"), 0, QStringLiteral("20240315"), QStringLiteral("093000"));
        // Repeat kind 2 and another content, where the stored row has kind 0: neither takes part
        // in the comparison.
        auto e = event(title, start, 2, QStringLiteral("something else"));
        QCOMPARE(db.manager->isEvtExistInDB(e.get()), exists);
    }

    // An edit may keep its own title and start; it only collides with
    // another stored event.
    void otherExistence_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("editedId"); // 0: no edited event
        QTest::addColumn<bool>("exists");
        // Ids in the fresh table start at 1, so 1 is the event of 15 March and 2 that of 16 March;
        // editedId 1 means the first one is being edited. Id 9 belongs to no row and so excludes
        // none, and the first event still collides.
        const QDateTime first(QDate(2024, 3, 15), QTime(9, 30, 0));
        const QDateTime second(QDate(2024, 3, 16), QTime(9, 30, 0));
        QTest::newRow("its own title and start") << "Dentist" << first << 1 << false;
        QTest::newRow("the other one's") << "Dentist" << second << 1 << true;
        QTest::newRow("nobody's") << "Dentist" << first.addSecs(60) << 1 << false;
        QTest::newRow("no edited event, a stored one's") << "Dentist" << first << 0 << true;
        QTest::newRow("an edited event no longer stored") << "Dentist" << first << 9 << true;
    }

    void otherExistence()
    {
        QFETCH(QString, title);
        QFETCH(QDateTime, start);
        QFETCH(int, editedId);
        QFETCH(bool, exists);
        TestDb db;
        db.insertEvent(QStringLiteral("Dentist"), 0, QStringLiteral("20240315"), QStringLiteral("093000"));
        db.insertEvent(QStringLiteral("Dentist"), 0, QStringLiteral("20240316"), QStringLiteral("093000"));
        auto candidate = event(title, start, 2, QStringLiteral("c"));
        // The edited event is given the candidate's title and start on purpose. In "the other
        // one's" it then looks just like row 2 but carries id 1, and the collision is still
        // reported: the exclusion goes by id and not by matching texts.
        auto edited = event(QStringLiteral("Dentist"), start, 2, QStringLiteral("c"));
        edited->setIndexOfEvtInDB(editedId);
        QCOMPARE(db.seriesEdits->isOtherEvtExistInDB(candidate.get(), editedId ? edited.get() : nullptr), exists);
    }

    // Without a candidate the answer is false, the same as for no collision, so just the debug
    // line tells of the misuse.
    void otherExistenceOfNothing()
    {
        TestDb db;
        QTest::ignoreMessage(QtDebugMsg, "CSeriesEdits::isOtherEvtExistInDB()-->>no event to look for");
        QVERIFY(!db.seriesEdits->isOtherEvtExistInDB(nullptr, nullptr));
    }

    void awkwardTexts_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::newRow("quote") << "it's" << "'quoted'";
        QTest::newRow("only quotes") << "''" << "'";
        // Percent signs matter when a statement is put together with chained arg() calls, because
        // a later call also replaces markers that an earlier text brought in: QString("%1
        // %2").arg("%2").arg("x") gives "x x".
        QTest::newRow("percent and digits") << "%1 100%" << "%2%100";
        // arg() reads up to two digits after the percent sign, so "%10000" would count as marker
        // 10 followed by "000".
        QTest::newRow("markers") << "%1%2%3" << "%10000 %1";
        QTest::newRow("chinese") << "看牙医 '明天'" << "带上医保卡，别迟到";
        // If its quote were not doubled or the text not bound, it would close the SQL string and
        // the rest would be read as SQL. The row count of 2 at the end shows that the bystander
        // and the new event are both still there.
        QTest::newRow("statement inside") << "x'); delete from evtListTable; --" << "c";
    }

    void awkwardTexts()
    {
        QFETCH(QString, title);
        QFETCH(QString, content);
        TestDb db;
        db.insertEvent(QStringLiteral("bystander"), 0, QStringLiteral("20240601"));
        const QDateTime start(QDate(2024, 6, 1), QTime(8, 0, 0));
        auto e = event(title, start, 0, content);
        QVERIFY(db.manager->addEvtInToDB(e.get()));
        QVERIFY(db.manager->isEvtExistInDB(e.get()));
        // Id 1 is the bystander, so the event just added has id 2.
        QCOMPARE(db.query(QStringLiteral("select title, content from evtListTable where id = 2;")).value(0),
                 (QStringList{title, content}));

        const QList<QObject *> day = db.manager->GetEvtListOfSelectedDateFromDB(start.date());
        QCOMPARE(day.size(), 2);
        auto *decoded = qobject_cast<CEvent *>(day.at(0)); // 08:00, before the bystander's 09:00
        QVERIFY(decoded);
        QCOMPARE(decoded->getEvtTitle(), title);
        QCOMPARE(decoded->getEvtContent(), content);

        // The update quotes the same way, with title and content swapped.
        decoded->setEvtTitle(content);
        decoded->setEvtContent(title);
        // The event read back carries the id of its row, so the edit finds row 2 without
        // setIndexOfEvtInDB().
        QVERIFY(db.manager->editEvtInDB(decoded));
        QCOMPARE(db.query(QStringLiteral("select title, content from evtListTable where id = 2;")).value(0),
                 (QStringList{content, title}));
        QCOMPARE(db.count(), 2);
    }

    // Both lookups answer false when their read fails, which looks the same as "not stored" and
    // "not full". A caller that must know the difference cannot use the return value;
    // addEvtInToDB() does treat a failed count as a failure, as failedCountFailsTheInsertion()
    // shows.
    void failedReadsCountAsNoRows()
    {
        TestDb db;
        auto e = event(QStringLiteral("a"), QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        QVERIFY(db.manager->addEvtInToDB(e.get()));
        fillTo500(db);
        QVERIFY(db.manager->isEvtExistInDB(e.get()));
        QVERIFY(db.exec(QStringLiteral("alter table evtListTable rename column title to ttl;")));
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::isEvtExistInDB()-->>read evt  from db false");
        QVERIFY(!db.manager->isEvtExistInDB(e.get()));

        // The count does not need the title column, so it survives the renaming and still gives
        // true at 500 rows. To make it fail, the whole table has to go.
        QVERIFY(db.manager->isCntOfEvtInDBMoreThan500());
        QVERIFY(db.exec(QStringLiteral("drop table evtListTable;")));
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::isEvtInDBMoreThan500()-->>read from db false");
        QVERIFY(!db.manager->isCntOfEvtInDBMoreThan500());
    }

    void countLimit_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("full");
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("499") << 499 << false;
        // Despite the name of the method, exactly 500 rows already count as full; 499 is the last
        // number that leaves room.
        QTest::newRow("500") << 500 << true;
        QTest::newRow("501") << 501 << true;
    }

    void countLimit()
    {
        QFETCH(int, rows);
        QFETCH(bool, full);
        TestDb db;
        // Half one-time, half repeating: every row counts.
        QVERIFY(db.insertCopies(TestDb::eventTexts(QStringLiteral("o"), 0, QStringLiteral("20240601")), rows / 2));
        // The subtraction gives the odd row to the repeating half: 499 is 249 + 250, and 501 is
        // 250 + 251.
        QVERIFY(db.insertCopies(TestDb::eventTexts(QStringLiteral("r"), 3, QStringLiteral("20200101")), rows - rows / 2));
        QCOMPARE(db.manager->isCntOfEvtInDBMoreThan500(), full);
    }

    // Despite its name, delAllEvtInDB() removes the one-time events, overdue or not, and leaves
    // repeating ones alone. It sends no evtDBChanged, so whoever calls it has to refresh what
    // depends on the table.
    void delAllKeepsRepeatingEvents()
    {
        TestDb db;
        db.insertEvent(QStringLiteral("once"), 0, QStringLiteral("20240601"));
        db.insertEvent(QStringLiteral("daily"), 1, QStringLiteral("20240101"));
        db.insertEvent(QStringLiteral("past once"), 0, QStringLiteral("20200101"), QStringLiteral("090000"), true);
        db.insertEvent(QStringLiteral("yearly"), 4, QStringLiteral("20240101"));
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);
        db.manager->delAllEvtInDB();
        QCOMPARE(titles(db), (QStringList{"daily", "yearly"}));
        QCOMPARE(changed.count(), 0);
    }

    void belowTheLimitNoCleanUp()
    {
        TestDb db;
        db.insertEvent(QStringLiteral("overdue"), 0, QStringLiteral("20240301"), QStringLiteral("090000"), true);
        // With the overdue event this makes 499 rows, one short of the limit. The insertion fills
        // the last place and the overdue event stays, although it would be the first to go from a
        // full table.
        QVERIFY(db.insertCopies(TestDb::eventTexts(QStringLiteral("filler"), 1, QStringLiteral("20200101")), 498));
        QCOMPARE(db.count(), 499);
        auto e = event(QStringLiteral("new"), QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        QVERIFY(db.manager->addEvtInToDB(e.get()));
        QCOMPARE(db.count(), 500);
        QCOMPARE(titles(db), (QStringList{"overdue", "new"}));
    }

    void fullTableLosesTheOldestOverdueMonth()
    {
        TestDb db;
        // Out of date order on purpose: the oldest month is chosen by date.
        db.insertEvent(QStringLiteral("2023-04-02"), 0, QStringLiteral("20230402"), QStringLiteral("090000"), true);
        db.insertEvent(QStringLiteral("2023-03-28"), 0, QStringLiteral("20230328"), QStringLiteral("235959"), true);
        db.insertEvent(QStringLiteral("2024-03-15"), 0, QStringLiteral("20240315"), QStringLiteral("090000"), true);
        db.insertEvent(QStringLiteral("2023-03-03"), 0, QStringLiteral("20230303"), QStringLiteral("000000"), true);
        db.insertEvent(QStringLiteral("2023-03-10 not overdue"), 0, QStringLiteral("20230310"));
        db.insertEvent(QStringLiteral("2023-03-05 yearly"), 4, QStringLiteral("20230305"), QStringLiteral("090000"), true);
        fillTo500(db);
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);

        auto e = event(QStringLiteral("new"), QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        QVERIFY(db.manager->addEvtInToDB(e.get()));
        // One signal for the whole insertion, although it deleted two rows and added one.
        QCOMPARE(changed.count(), 1);
        // The oldest month with overdue one-time events is March 2023. Its two rows, of the 3rd
        // and the 28th, go, which gives 500 - 2 + 1 = 499. The row of 10 March is not flagged
        // overdue and that of 5 March is yearly, so both stay, as do the later months.
        QCOMPARE(db.count(), 499);
        QCOMPARE(titles(db), (QStringList{"2023-04-02", "2024-03-15", "2023-03-10 not overdue", "2023-03-05 yearly", "new"}));
    }

    void fullTableLosesTheFarthestEvent_data()
    {
        // Rows as "title kind startDate overdue"; today is 20 May 2024.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("deleted"); // empty: nothing
        // With no overdue month to remove, one event still to come is deleted. One-time events are
        // looked at first, then yearly, monthly, weekly and daily ones, and within a kind the
        // latest start goes.
        QTest::newRow("later one-time first")
            << QStringList{"near 0 20240601 0", "far 0 20240701 0", "yearly 4 20250101 0"} << "far";
        // The test stores its rows at 09:00, an hour before the clock's 10:00. The event still
        // counts as one to come, so the comparison is by date and not by time.
        QTest::newRow("one-time starting today")
            << QStringList{"today 0 20240520 0", "yearly 4 20250101 0"} << "today";
        // The overdue flag keeps a future one-time event out of this search, and its future date
        // keeps it out of the overdue clean-up as well, so the yearly one goes instead.
        QTest::newRow("flagged future one-time skipped")
            << QStringList{"flagged 0 20240601 1", "yearly 4 20250101 0"} << "yearly";
        // The kind decides before the date: the yearly event goes although the daily one starts
        // two weeks later.
        QTest::newRow("yearly before daily")
            << QStringList{"daily 1 20240615 0", "yearly 4 20240601 0"} << "yearly";
        QTest::newRow("latest yearly")
            << QStringList{"y1 4 20240601 0", "y2 4 20240901 0", "monthly 3 20250101 0"} << "y2";
        QTest::newRow("monthly before weekly")
            << QStringList{"weekly 2 20240701 0", "monthly 3 20240601 0"} << "monthly";
        QTest::newRow("weekly before daily")
            << QStringList{"daily 1 20240701 0", "weekly 2 20240601 0"} << "weekly";
        QTest::newRow("latest daily")
            << QStringList{"d1 1 20240601 0", "d2 1 20240701 0"} << "d2";
        // Events that have begun and are not overdue one-time ones are not candidates, so nothing
        // is deleted and the insertion takes the table to 501. The limit gives way rather than
        // refusing the new event.
        QTest::newRow("past events stay, table grows")
            << QStringList{"past-once 0 20240501 0", "past-yearly 4 20230601 0", "past-weekly 2 20240101 0"} << "";
        QTest::newRow("only past repeating events") << QStringList{} << "";
    }

    void fullTableLosesTheFarthestEvent()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, deleted);
        TestDb db;
        QStringList kept;
        for (const QString &line : rows) {
            // The blank separates the fields, so the titles in the data must not contain one;
            // hence "past-once" with a hyphen.
            const QStringList f = line.split(QLatin1Char(' '));
            db.insertEvent(f[0], f[1].toInt(), f[2], QStringLiteral("090000"), f[3] == QLatin1String("1"));
            if (f[0] != deleted)
                kept << f[0];
        }
        fillTo500(db);
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);

        auto e = event(QStringLiteral("new"), QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        QVERIFY(db.manager->addEvtInToDB(e.get()));
        QCOMPARE(changed.count(), 1);
        // 500 - 1 + 1 when a row made room, 500 + 1 when none could.
        QCOMPARE(db.count(), deleted.isEmpty() ? 501 : 500);
        QCOMPARE(titles(db), kept << QStringLiteral("new"));
    }

    void failedInsertKeepsEveryRow_data()
    {
        QTest::addColumn<QString>("raise");
        // These are the forms of SQLite's RAISE. "abort" and "fail" leave the surrounding
        // transaction open, so the manager has to roll it back itself; "rollback" has already
        // ended it by the time the error arrives. The outcome must be the same for all three.
        QTest::newRow("abort") << "abort";
        QTest::newRow("fail") << "fail";
        QTest::newRow("rollback") << "rollback";
    }

    void failedInsertKeepsEveryRow()
    {
        QFETCH(QString, raise);
        TestDb db;
        // An overdue event, which the clean-up deletes before the insert is tried. The insert's
        // failure must bring it back, so the deletion and the insert have to share one
        // transaction.
        db.insertEvent(QStringLiteral("march"), 0, QStringLiteral("20240303"), QStringLiteral("090000"), true);
        db.insertEvent(QStringLiteral("far"), 0, QStringLiteral("20250101"));
        fillTo500(db);
        const auto before = db.query(QStringLiteral("select * from evtListTable order by id;"));
        QVERIFY(db.refuse(QStringLiteral("insert"), raise));
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);

        auto e = event(QStringLiteral("new"), QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::saveEvtInToDB()-->>write to db false");
        QVERIFY(!db.manager->addEvtInToDB(e.get()));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(db.query(QStringLiteral("select * from evtListTable order by id;")), before);

        // The manager holds no transaction open: others can write, and the
        // next insertion makes room and lands.
        QVERIFY(db.allow(QStringLiteral("insert")));
        QVERIFY(db.manager->addEvtInToDB(e.get()));
        // This time the clean-up keeps its effect: "march", the oldest overdue month, is gone.
        // "far" is still there, because the search for the farthest event is not needed once the
        // overdue month has made room.
        QCOMPARE(titles(db), (QStringList{"far", "new"}));
    }

    void failedCleanUpAbortsTheInsertion_data()
    {
        QTest::addColumn<QString>("breakage");
        // The count of rows does not use isOverdue, so the table is still found to be full, and
        // the first statement to break is the clean-up's own select.
        QTest::newRow("select fails") << "alter table evtListTable rename column isOverdue to gone;";
        QTest::newRow("delete fails") << TestDb::refusal(QStringLiteral("delete"));
    }

    void failedCleanUpAbortsTheInsertion()
    {
        QFETCH(QString, breakage);
        TestDb db;
        db.insertEvent(QStringLiteral("march"), 0, QStringLiteral("20240303"), QStringLiteral("090000"), true);
        fillTo500(db);
        QVERIFY(db.exec(breakage));
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);

        auto e = event(QStringLiteral("new"), QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        QTest::ignoreMessage(QtDebugMsg,
                             "CEvtManage::FindDelFarTriggeredEvtInDB()-->>read evt where repeat = EVERY_NEVER from db false");
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::addEvtInToDB()-->>read evt where repeat = EVERY_NEVER from db false");
        QVERIFY(!db.manager->addEvtInToDB(e.get()));
        QCOMPARE(changed.count(), 0);
        // A clean-up that fails stops the insertion, unlike one that finds nothing to delete,
        // after which the table grows to 501.
        QCOMPARE(db.count(), 500);
        QCOMPARE(titles(db), QStringList{"march"});
        // No transaction is left open on the manager's connection.
        QVERIFY(db.exec(QStringLiteral("update evtListTable set content = 'free' where title = 'march';")));
    }

    void farthestStageFailures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("deleteLine");
        // The debug line tells which kind was being handled when the delete failed; it says "read
        // evt" although the select had worked.
        QTest::newRow("one-time") << 0 << "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = EVERY_NEVER from db false";
        QTest::newRow("yearly") << 4 << "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = 4 from db false";
        QTest::newRow("monthly") << 3 << "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = 3 from db false";
        QTest::newRow("weekly") << 2 << "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = 2 from db false";
        QTest::newRow("daily") << 1 << "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = 1 from db false";
    }

    void farthestStageFailures()
    {
        QFETCH(int, kind);
        QFETCH(QString, deleteLine);
        TestDb db;
        db.insertEvent(QStringLiteral("future"), kind, QStringLiteral("20240601"));
        QVERIFY(db.refuse(QStringLiteral("delete")));
        QTest::ignoreMessage(QtDebugMsg, deleteLine.toUtf8().constData());
        // Called directly on a table of one row: the method does not check whether the table is
        // full, so that test belongs to its caller.
        QVERIFY(!db.manager->FindFarthestEvtInDB());
        QCOMPARE(db.count(), 1);

        QVERIFY(db.allow(QStringLiteral("delete")));
        QVERIFY(db.manager->FindFarthestEvtInDB());
        QCOMPARE(db.count(), 0);
        // False stands for a refused delete as well as for nothing left to find, so the return
        // value alone does not tell a caller which it was.
        QVERIFY(!db.manager->FindFarthestEvtInDB()); // nothing left to find
    }

    // A row another writer deleted while its event was on a page: every
    // write by id finds nothing to change and fails, with its line and no
    // signal, and the table stays as it is.
    void vanishedRowFailsEveryWrite_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("line");
        QTest::newRow("edit") << "edit" << "CEvtManage::editEvtInDB()-->>edit evt in db false";
        QTest::newRow("delete") << "delete" << "CEvtManage::delEvtFromDB()-->>delete evt from db false";
        QTest::newRow("acknowledge") << "acknowledge" << "CEvtManage::setEvtInDBTriggered()-->>edit evt in db false";
        QTest::newRow("snooze") << "snooze" << "CEvtManage::setEvtRemindAgainInDB()-->>edit evt in db false";
    }

    void vanishedRowFailsEveryWrite()
    {
        QFETCH(QString, write);
        QFETCH(QString, line);
        TestDb db;
        const int kept = db.insertEvent(QStringLiteral("kept"), 2, QStringLiteral("20240601"));
        const int gone = db.insertEvent(QStringLiteral("gone"), 2, QStringLiteral("20240601"));
        // Makes a new event for each id, so the failed run leaves nothing behind in the object
        // used for the successful one. All branches return bool, as the deduced return type
        // requires.
        auto run = [&](int id) {
            auto e = event(QStringLiteral("edited"), QDateTime(QDate(2024, 6, 1), QTime(9, 0)), 2);
            e->setIndexOfEvtInDB(id);
            if (write == QLatin1String("edit"))
                return db.manager->editEvtInDB(e.get());
            if (write == QLatin1String("delete"))
                return db.manager->delEvtFromDB(e.get());
            if (write == QLatin1String("acknowledge"))
                return db.manager->setEvtInDBTriggered(e.get(), QDate(2024, 6, 1));
            return db.manager->setEvtRemindAgainInDB(e.get(), 5);
        };
        // SQLite reports success for an update or delete that matches no row, so all four writes
        // have to check how many rows they changed.
        QVERIFY(db.exec(QStringLiteral("delete from evtListTable where id = %1;").arg(gone)));
        const auto before = db.query(QStringLiteral("select * from evtListTable order by id;"));
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);
        QSignalSpy alerts(db.manager.get(), &CEvtManage::toRefreshAlertShowing);

        QTest::ignoreMessage(QtDebugMsg, line.toUtf8().constData());
        QVERIFY(!run(gone));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(alerts.count(), 0);
        QCOMPARE(db.query(QStringLiteral("select * from evtListTable order by id;")), before);

        // The same write on a row that is there succeeds.
        QVERIFY(run(kept));
        // The condition groups as (edit or delete) ? 1 : 0. Acknowledging and snoozing change the
        // row but do not send evtDBChanged.
        QCOMPARE(changed.count(), write == QLatin1String("edit") || write == QLatin1String("delete") ? 1 : 0);
        QVERIFY(db.query(QStringLiteral("select * from evtListTable order by id;")) != before);
    }

    // Not knowing whether the table is full is not room: the insertion
    // fails, whether the table holds 1 row or 500.
    void failedCountFailsTheInsertion_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("1 row") << false;
        QTest::newRow("500 rows") << true;
    }

    void failedCountFailsTheInsertion()
    {
        QFETCH(bool, full);
        // Must come before the TestDb, so that the first connection it catches is the manager's.
        ReadRefusal refusal;
        TestDb db;
        QVERIFY(refusal.attached());
        db.insertEvent(QStringLiteral("far"), 0, QStringLiteral("20250101"));
        if (full)
            fillTo500(db);
        const auto before = db.query(QStringLiteral("select * from evtListTable order by id;"));
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);

        refusal.refusing = true;
        auto e = event(QStringLiteral("new"), QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::isEvtInDBMoreThan500()-->>read from db false");
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::saveEvtInToDB()-->>write to db false");
        QVERIFY(!db.manager->addEvtInToDB(e.get()));
        QCOMPARE(changed.count(), 0);
        // This read works while refusing is still set, since TestDb does not read through the
        // manager's connection. The refusal thus hits the manager alone.
        QCOMPARE(db.query(QStringLiteral("select * from evtListTable order by id;")), before);

        // Nothing is left locked, and with the count back the insertion lands.
        refusal.refusing = false;
        QVERIFY(db.exec(QStringLiteral("update evtListTable set content = 'free' where title = 'far';")));
        QVERIFY(db.manager->addEvtInToDB(e.get()));
        QCOMPARE(changed.count(), 1);
        // In the full table "far", a one-time event of 2025, makes room, so 500 - 1 + 1 = 500.
        // Otherwise the new row just joins it.
        QCOMPARE(db.count(), full ? 500 : 2);
    }

    // Two processes insert into one file that lacks one row of the limit.
    // The table is full of far-off one-time events, so that every insertion
    // into a full table makes room by deleting one: if a count could ever
    // be overtaken by the other writer's insert, the table would pass 500.
    void twoWritersNeverPassTheLimit()
    {
        TestDb db;
        // One place is free, so of the 80 insertions to come one fills it and 79 each have to
        // delete a filler. The fillers lie in 2030 and the writers' events in June and July 2024,
        // so the farthest event is always a filler and no writer loses a row.
        QVERIFY(db.insertCopies(TestDb::eventTexts(QStringLiteral("filler"), 0, QStringLiteral("20300101")), 499));
        const int each = 40;
        QList<QProcess *> writers;
        for (const char *name : {"a", "b"}) {
            // Owned by the test object, so the processes are still freed when a check below
            // returns early and qDeleteAll() is not reached.
            auto *p = new QProcess(this);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // Points the child at this test's database file; the manager that it creates opens the
            // same one.
            env.insert(QStringLiteral("REMINDER_DB_PATH"), db.path);
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Starts this same executable again; main() recognises the three arguments and runs
            // secondWriter() instead of the tests.
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--second-writer"), QString::fromLatin1(name), QString::number(each)});
            writers << p;
        }
        // Waiting begins after both have been started, otherwise the writers would run one after
        // the other and not compete.
        for (QProcess *p : qAsConst(writers)) {
            QVERIFY(p->waitForFinished(120000));
            // Comes before the exit code, which means nothing after a crash.
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0); // every insertion returned true
        }
        qDeleteAll(writers);
        QCOMPARE(db.count(), 500);
        // 80 rows of the writers and 420 fillers make up the 500: 499 less the 79 deleted.
        QCOMPARE(db.firstCells(QStringLiteral("select count(*) from evtListTable where title <> 'filler';")),
                 QStringList{QString::number(2 * each)});
    }

    // What the store sets on its connection when it opens: a wait of a few
    // seconds for another writer's lock, and commits that survive a power
    // cut with the write-ahead log (synchronous 2 is FULL).
    void connectionSettings()
    {
        TestDb db;
        // busy_timeout and synchronous belong to a connection and not to the file, so they have to
        // be read on the manager's own connection; another one would show its own values.
        CDbConnection &c = CEvtManageAccess::connection(*db.manager);
        QCOMPARE(c.read(QStringLiteral("PRAGMA busy_timeout;")), 0);
        // In milliseconds, so 3 seconds. The value is in row 1 of the result, not row 0.
        QCOMPARE(QByteArray(c.cell(1, 0)), QByteArray("3000"));
        QCOMPARE(c.read(QStringLiteral("PRAGMA synchronous;")), 0);
        QCOMPARE(QByteArray(c.cell(1, 0)), QByteArray("2"));
        QCOMPARE(c.read(QStringLiteral("PRAGMA journal_mode;")), 0);
        QCOMPARE(QByteArray(c.cell(1, 0)), QByteArray("wal"));
    }

    // An event saved as the event page saves it owes no alert from before
    // it existed, whichever way it is stored: the row's served marks are
    // those of its latest alert up to the write (worked out by hand on the
    // calendar), also when the page's event object held an earlier
    // event's repeat form until the page set the new one after saveEvent.
    void servedMarksAsStored_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("evtDate"); // saveEvent's text
        QTest::addColumn<int>("lead");
        QTest::addColumn<int>("earlierInterval"); // the object's form before saveEvent; 0: none
        QTest::addColumn<QString>("triggered");
        QTest::addColumn<QString>("servedDay");
        // Alerts fall at 07:55 each day, so at 10:00 on 1 March today's has been served already.
        QTest::newRow("daily, begun days ago") << QDateTime(QDate(2024, 3, 1), QTime(10, 0))
                                               << "2024-02-26 08:00 2024-02-26 09:00 1 0" << 5 << 0 << "1"
                                               << "20240301";
        // The alert comes at 19:55, after the clock's 10:00, so the latest one served is that of
        // the day before, 29 February in this leap year.
        QTest::newRow("daily, today's alert to come") << QDateTime(QDate(2024, 3, 1), QTime(10, 0))
                                                      << "2024-02-26 20:00 2024-02-26 21:00 1 0" << 5 << 0
                                                      << "1" << "20240229";
        // 15 March's occurrence alerts a day early: on the 14th at 10:00.
        QTest::newRow("monthly, a day's lead") << QDateTime(QDate(2024, 3, 15), QTime(8, 0))
                                               << "2024-01-15 10:00 2024-01-15 11:00 3 0" << 1440 << 0 << "1"
                                               << "20240314";
        // Its latest alert before now on 腊月三十, 9 February 2024.
        QTest::newRow("lunar monthly, a year ago") << QDateTime(QDate(2024, 3, 1), QTime(8, 0))
                                                   << "2023-01-21 09:30 2023-01-21 10:00 5 1" << 5 << 0 << "1"
                                                   << "20240209";
        // Nothing has been served yet: the flag is 0 and the date is the day before the first
        // alert, as in addWritesOneRow().
        QTest::newRow("weekly, first alert ahead") << QDateTime(QDate(2024, 3, 1), QTime(10, 0))
                                                   << "2024-03-08 09:00 2024-03-08 10:00 2 0" << 5 << 0 << "0"
                                                   << "20240307";
        QTest::newRow("one-time, passed") << QDateTime(QDate(2024, 3, 1), QTime(10, 0))
                                          << "2024-02-20 09:00 2024-02-20 10:00 0 0" << 5 << 0 << "1" << "20240220";
        // Mondays from 5 February; the latest before Wednesday 13 March is
        // the 11th, which every second week would not have.
        QTest::newRow("weekly, an earlier form on the object") << QDateTime(QDate(2024, 3, 13), QTime(10, 0))
                                                               << "2024-02-05 09:00 2024-02-05 10:00 2 0" << 5
                                                               << 2 << "1" << "20240311";
    }

    void servedMarksAsStored()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, evtDate);
        QFETCH(int, lead);
        QFETCH(int, earlierInterval);
        QFETCH(QString, triggered);
        QFETCH(QString, servedDay);
        CClock::setNow(now);
        // The text has two date-times of 16 characters, each followed by a blank, which puts the
        // digit of the repeat kind at position 34.
        const int kind = evtDate.mid(34, 1).toInt();
        const auto saved = [&](CEvent &e) {
            if (earlierInterval > 0)
                e.setRepeatForm(earlierInterval, 0, 0, false);
            // saveEvent() runs while the object may still hold the earlier interval. In the last
            // data row, every second week from 5 February gives 4 March as the latest alert, while
            // the weekly form set afterwards gives 11 March. The stored marks must follow the form
            // that the event has when it is written.
            e.saveEvent(evtDate, lead, QStringLiteral("E"), QStringLiteral("c"));
            e.setRepeatForm(1, 0, 0, false); // as the page's form sets it
        };
        for (const QString &path : QStringList{"add", "edit", "following", "import"}) {
            if (path == QLatin1String("import") && kind >= CEvent::EVERY_LUNAR_MONTH)
                continue; // the hand-made file below has Gregorian rules only
            TestDb db;
            bool ok = false;
            CEvent e;
            if (path == QLatin1String("add")) {
                saved(e);
                ok = db.manager->addEvtInToDB(&e);
            } else if (path == QLatin1String("edit")) {
                // A one-time event still to come, so its own marks differ from the expected ones
                // and cannot pass for them if the edit leaves them alone.
                const int id = db.insertRow(TestDb::eventTexts(QStringLiteral("old"), 0, QStringLiteral("20240401")));
                auto stored = db.decoded(QStringLiteral("select * from evtListTable where id = %1;").arg(id));
                QCOMPARE(int(stored.size()), 1);
                saved(*stored.front());
                ok = db.manager->editEvtInDB(stored.front().get());
            } else if (path == QLatin1String("following")) {
                // Starts before the earliest start in the data, 21 January 2023, so each date used
                // as the split point lies inside the series.
                const int id = db.insertRow(TestDb::eventTexts(QStringLiteral("daily"), 1, QStringLiteral("20230101")));
                auto series = db.decoded(QStringLiteral("select * from evtListTable where id = %1;").arg(id));
                QCOMPARE(int(series.size()), 1);
                saved(e);
                ok = db.seriesEdits->changeFollowing(series.front().get(), e.getStartDateTime().date(), &e);
            } else {
                const QDateTime start = QDateTime::fromString(evtDate.left(16), QStringLiteral("yyyy-MM-dd hh:mm"));
                const QDateTime end = QDateTime::fromString(evtDate.mid(17, 16), QStringLiteral("yyyy-MM-dd hh:mm"));
                // Indexed by repeat kind. Lunar kinds have left the loop above, and for kind 0 no
                // rule is written, so the empty first entry is not used.
                const char *const freq[] = {"", "DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
                // The quotes keep the T as a plain letter. The result has no zone, as in
                // 20240226T080000, so iCalendar takes it as local time.
                const QString stamp = QStringLiteral("yyyyMMdd'T'hhmmss");
                QStringList lines{"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//tst_evtediting//EN", "BEGIN:VEVENT",
                                  "UID:served@tst_evtediting", "DTSTAMP:20240101T000000Z",
                                  "DTSTART:" + start.toString(stamp), "DTEND:" + end.toString(stamp), "SUMMARY:E"};
                if (kind > 0)
                    lines << QStringLiteral("RRULE:FREQ=%1").arg(QLatin1String(freq[kind]));
                lines << "BEGIN:VALARM" << "ACTION:DISPLAY" << "DESCRIPTION:E"
                      << QStringLiteral("TRIGGER:-PT%1M").arg(lead) << "END:VALARM" << "END:VEVENT" << "END:VCALENDAR";
                const QString file = QFileInfo(db.path).absoluteDir().filePath(QStringLiteral("served.ics"));
                QFile out(file);
                QVERIFY(out.open(QIODevice::WriteOnly));
                // iCalendar lines end in CR LF. join() puts that between the lines, and the last
                // one is added by hand.
                out.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
                // Writes out what is still buffered; the import opens the file by its path and
                // would otherwise miss it.
                out.close();
                const QVariantMap report = db.icsFiles->importEvtsFromIcs(file);
                ok = report.value(QStringLiteral("ok")).toBool();
                QVERIFY2(ok, qPrintable(report.value(QStringLiteral("message")).toString()));
            }
            QVERIFY2(ok, qPrintable(path));
            // The highest id is the row to check on every path: the only row after an add, edit or
            // import, and the new event after changeFollowing(), which leaves the old series under
            // a lower id.
            const auto rows = db.query(QStringLiteral(
                "select isTriggered, triggeredDate from evtListTable where id = (select max(id) from evtListTable);"));
            QCOMPARE(rows.size(), 1);
            QVERIFY2(rows.first() == (QStringList{triggered, servedDay}), qPrintable(path + ": " + rows.first().join(' ')));
        }
    }

    void farthestSelectFailure()
    {
        TestDb db;
        // Here the select breaks, not the delete, and already for the one-time events, which are
        // searched first. Its debug line lacks the "()-" of the one for a failed delete in
        // farthestStageFailures_data(), so the two can be told apart.
        QVERIFY(db.exec(QStringLiteral("alter table evtListTable rename column startDate to gone;")));
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::FindFarthestEvtInDB->>read evt where repeat = EVERY_NEVER from db false");
        QVERIFY(!db.manager->FindFarthestEvtInDB());
    }
};

// The other writer of the race: inserts n events named after it into the
// file of REMINDER_DB_PATH; exit code 0 when every insertion returned true.
static int secondWriter(const QString &name, int n)
{
    // This process does not go through init(), so it sets the clock itself. Both writers then
    // agree on which events are still to come.
    CClock::setNow(kNow);
    CEvtManage manager;
    if (!manager.creatEvtTableIfNoHave())
        return 2;
    int failed = 0;
    for (int i = 0; i < n; ++i) {
        CEvent e;
        const QDateTime start(QDate(2024, 6, 1).addDays(i), QTime(9, 0));
        e.setEvtTitle(QStringLiteral("%1 %2").arg(name).arg(i));
        e.setStartDateTime(start);
        e.setEndDateTime(start.addSecs(3600));
        // 300 seconds match the 5 minutes set below; the two are set separately and have to agree.
        e.setRemindDateTime(start.addSecs(-300));
        e.setRemindAgainDateTime(e.getRemindDateTime());
        e.setAlartMinsBeforeEvt(5);
        // A failed insertion is counted and the loop goes on, so one failure does not cut the race
        // short.
        failed += manager.addEvtInToDB(&e) ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}

int main(int argc, char **argv)
{
    // Needed on both ways through main(); the tests also use it to find the path of this
    // executable for the second writer.
    QCoreApplication app(argc, argv);
    // Decided before any test runs, since a child that ran the tests would start further children.
    // Three arguments to QtTest do not get in here by chance, because the first must be exactly
    // this word.
    if (argc == 4 && qstrcmp(argv[1], "--second-writer") == 0)
        return secondWriter(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    TestEvtEditing test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_evtediting.moc"
