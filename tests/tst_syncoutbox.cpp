// The device's changes reach the sync's outbox in the same transaction as
// the change: what a person does is queued, what the store does by itself
// (alerts served, clean-ups of past events) is not.
#include "CClock.h"
#include "CDbConnection.h"
#include "CEvtManageAccess.h"
#include "CEvtRecord.h"
#include "CSyncStore.h"
#include "TestDb.h"

#include <QtTest>

#include <functional>

namespace {

// Builds an unsaved event from the packed text saveEvent() takes: start date and time, end date
// and time, then two numbers, the first being 0 for the one-time event here and 2 for the weekly
// ones. The caller owns the result; each one in this test wraps it in a unique_ptr.
CEvent *fresh(const QString &text, int lead, const QString &title)
{
    auto *e = new CEvent;
    e->saveEvent(text, lead, title, QString());
    return e;
}

} // namespace

class TestSyncOutbox : public QObject
{
    Q_OBJECT

private slots:
    // One fixed time for the whole run: the series starting on 5 January 2027 is still ahead of
    // it, while the row of 1 September 2026 is past.
    void initTestCase() { CClock::setNow(QDateTime(QDate(2027, 1, 3), QTime(8, 0))); }
    void queued_data();
    void queued();
    void firstSetUpQueuesWhatIsThere();
};

using Step = std::function<bool(TestDb &, CDbConnection &, int weekly, int past)>;
// Lets QTest::addColumn() and QFETCH carry a std::function through QVariant as a column of test
// data.
Q_DECLARE_METATYPE(Step)

void TestSyncOutbox::queued_data()
{
    // The steps are only stored here; queued() runs each against its own database and passes in
    // the row ids, which do not exist yet at this point.
    QTest::addColumn<Step>("step");
    QTest::addColumn<QStringList>("outbox"); // op:title, in order
    // A weekly series and a past one-time event, both already on the server
    // (linked), before each step.
    auto load = [](CDbConnection &db, int id) {
        // decode() works on the result this read leaves in the connection, so no other read may
        // come between the two.
        db.read(QStringLiteral("select * from evtListTable where id = %1;").arg(id));
        return CEvtRecord::decode(db.result(), db.columns(), nullptr);
    };
    QTest::newRow("add") << Step([](TestDb &t, CDbConnection &, int, int) {
        std::unique_ptr<CEvent> e(fresh(QStringLiteral("2027-01-09 10:00 2027-01-09 11:00 0 0"), 5, QStringLiteral("新")));
        return t.manager->addEvtInToDB(e.get());
    }) << QStringList{QStringLiteral("put:新")};
    QTest::newRow("edit") << Step([load](TestDb &t, CDbConnection &db, int weekly, int) {
        std::unique_ptr<CEvent> e(load(db, weekly));
        e->saveEvent(QStringLiteral("2027-01-05 19:00 2027-01-05 20:00 2 0"), 15, QStringLiteral("游泳"), QString());
        return t.manager->editEvtInDB(e.get());
    }) << QStringList{QStringLiteral("put:游泳")};
    // The row is gone afterwards and has no title left to show, so the expected entry names the
    // href the event was linked to.
    QTest::newRow("delete") << Step([load](TestDb &t, CDbConnection &db, int weekly, int) {
        std::unique_ptr<CEvent> e(load(db, weekly));
        return t.manager->delEvtFromDB(e.get());
    }) << QStringList{QStringLiteral("delete:/cal/swim.ics")};
    // Skipping 12 January alters the series itself, so a put of the series is expected, not a
    // delete.
    QTest::newRow("only this one skipped") << Step([load](TestDb &t, CDbConnection &db, int weekly, int) {
        std::unique_ptr<CEvent> e(load(db, weekly));
        return t.seriesEdits->skipOccurrence(e.get(), QDate(2027, 1, 12));
    }) << QStringList{QStringLiteral("put:游泳")};
    // The series is split at its third date (5, 12, 19 January): the shortened old series and the
    // new one are two rows, and each needs its own put.
    QTest::newRow("this one and later changed") << Step([load](TestDb &t, CDbConnection &db, int weekly, int) {
        std::unique_ptr<CEvent> e(load(db, weekly));
        std::unique_ptr<CEvent> c(fresh(QStringLiteral("2027-01-19 20:00 2027-01-19 21:00 2 0"), 15, QStringLiteral("夜泳")));
        return t.seriesEdits->changeFollowing(e.get(), QDate(2027, 1, 19), c.get());
    }) << QStringList{QStringLiteral("put:夜泳"), QStringLiteral("put:游泳")};
    // Written by plain SQL, past the manager: a change of these two marks alone must queue
    // nothing.
    QTest::newRow("alert served: nothing") << Step([](TestDb &t, CDbConnection &, int weekly, int) {
        return t.exec(QStringLiteral("update evtListTable set isTriggered = '1', isOverdue = '1' where id = %1;").arg(weekly));
    }) << QStringList();
    // One row left of two shows that the clean-up really took the past event, so the empty outbox
    // is not just the result of nothing happening.
    QTest::newRow("clean-up of past events: nothing, the server keeps them")
        << Step([](TestDb &t, CDbConnection &, int, int) {
               t.manager->DelSettingsOverDueEvent(1);
               return t.count() == 1;
           })
        << QStringList();
}

void TestSyncOutbox::queued()
{
    QFETCH(Step, step);
    QFETCH(QStringList, outbox);
    TestDb t;
    CDbConnection &db = CEvtManageAccess::connection(*t.manager);
    std::unique_ptr<CEvent> swim(fresh(QStringLiteral("2027-01-05 18:00 2027-01-05 19:00 2 0"), 15, QStringLiteral("游泳")));
    QVERIFY(t.manager->addEvtInToDB(swim.get()));
    // Read before the past event is inserted: while the series is the only row, the first id is
    // surely its own.
    const int weekly = t.query(QStringLiteral("select id from evtListTable;")).first().first().toInt();
    const int past = t.insertRow(TestDb::eventTexts(QStringLiteral("旧的"), 0, QStringLiteral("20260901"),
                                                    QStringLiteral("090000"), true));
    QVERIFY(past > 0);
    // Must come before the statements below, which need the sync tables. It also queues the events
    // already stored, hence the emptying of the outbox that follows.
    QVERIFY(CSyncStore::ensure(db));
    // As after a sync: both on the server, nothing waiting.
    QVERIFY(t.exec(QStringLiteral("delete from syncOutbox;")));
    QVERIFY(t.exec(QStringLiteral("insert into syncResource values ('/cal/swim.ics', 'u1', '\"e1\"', '', 1), "
                                  "('/cal/old.ics', 'u2', '\"e2\"', '', 1);")));
    QVERIFY(t.exec(QStringLiteral("insert into syncLink values (%1, '/cal/swim.ics'), (%2, '/cal/old.ics');").arg(weekly).arg(past)));

    QVERIFY(step(t, db, weekly, past));

    QStringList seen;
    // A put shows the event's current title; a delete never joins the event table and falls back
    // to the href. Grouping by event and operation folds repeated entries into one, so a change
    // that queues the same put twice still counts once.
    for (const auto &r : t.query(QStringLiteral("select o.op, coalesce(e.title, o.href) from syncOutbox o "
                                                "left join evtListTable e on e.id = o.evtId and o.op = 'put' "
                                                "group by o.evtId, o.op order by e.title desc, o.href;")))
        seen << r[0] + QLatin1Char(':') + r[1];
    // Both lists are sorted, so the comparison covers what was queued, not the order it was queued
    // in.
    seen.sort();
    outbox.sort();
    QCOMPARE(seen, outbox);
    // The clean-up leaves the past event's resource on the server, unheld.
    if (QByteArray(QTest::currentDataTag()).startsWith("clean-up"))
        QCOMPARE(t.query(QStringLiteral("select href, held from syncResource order by href;")),
                 (QList<QStringList>{{QStringLiteral("/cal/old.ics"), QStringLiteral("0")},
                                     {QStringLiteral("/cal/swim.ics"), QStringLiteral("1")}}));
    // Holds after every step, also after those that queue nothing: no row may stay behind in
    // syncQuiet.
    QCOMPARE(t.query(QStringLiteral("select count(*) from syncQuiet;")).first().first(), QStringLiteral("0"));
}

// Both rows are stored before ensure() is called, so the two pending entries stand for events that
// were there before the set-up.
void TestSyncOutbox::firstSetUpQueuesWhatIsThere()
{
    TestDb t;
    CDbConnection &db = CEvtManageAccess::connection(*t.manager);
    QVERIFY(t.insertRow(TestDb::eventTexts(QStringLiteral("a"), 0, QStringLiteral("20270110"))) > 0);
    QVERIFY(t.insertRow(TestDb::eventTexts(QStringLiteral("b"), 4, QStringLiteral("20270111"))) > 0);
    QVERIFY(CSyncStore::ensure(db));
    QCOMPARE(CSyncStore::pending(db), 2);
    QVERIFY(CSyncStore::ensure(db)); // again: nothing queued twice
    QCOMPARE(CSyncStore::pending(db), 2);
}

QTEST_GUILESS_MAIN(TestSyncOutbox)
#include "tst_syncoutbox.moc"
