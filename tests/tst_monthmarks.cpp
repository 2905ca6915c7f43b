// The month marks decided from one read of the table (datesHaveEvt, which
// the controller's month refresh uses) against the five has-event
// statements (isDateHasEvt), for every day of four years, on tables of
// every repeat kind and on rows whose texts only the database can judge.
// Lunar rows, which no statement knows, are checked against their
// occurrences worked out from the lunar engine's month lengths.
#include "CDbConnection.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CMonthMarks.h"
#include "LunarRepeatOracle.h"
#include "StatementTrace.h"
#include "TestDb.h"

#include <QBitArray>
#include <QtTest>

namespace {

// Rows as raw SQL values: repeatSet, startDate, weekNum.
using Rows = QList<QStringList>;

// One-time, daily, weekly, monthly and yearly events around the span,
// starting on month ends, 29 February, a year boundary and far outside it.
const Rows kPlain = {
    {"'0'", "'20240315'", "'5'"},     {"'0'", "'20250101'", "'3'"},     {"'0'", "'20230228'", "'2'"},
    {"'1'", "'20251130'", "'7'"},     {"'2'", "'20240228'", "'3'"},     {"'2'", "'20260105'", "'1'"},
    {"'3'", "'20240131'", "'3'"},     {"'3'", "'20230429'", "'6'"},     {"'3'", "'20261201'", "'2'"},
    {"'4'", "'20240229'", "'4'"},     {"'4'", "'20231231'", "'7'"},     {"'4'", "'19990704'", "'7'"},
    {"'0'", "'00010101'", "'1'"},     {"'4'", "'00000000'", "'1'"},     {"'3'", "'20999999'", "'1'"},
};

// Rows no statement can match, which the one read must leave out alike:
// repeat kinds that are no exact text, weekdays that are no one-character
// text, a start date that is null.
const Rows kNeverMatch = {
    {"' 1'", "'20230101'", "'1'"},  {"'01'", "'20230101'", "'1'"},   {"'7'", "'20230101'", "'1'"},
    {"' 5'", "'20230101'", "'1'"},  {"'06'", "'20230101'", "'1'"},   {"x'35'", "'20230101'", "'1'"},
    {"NULL", "'20230101'", "'1'"},  {"x'31'", "'20230101'", "'1'"}, {"'1'", "NULL", "'1'"},
    {"'2'", "'20230102'", "'01'"},  {"'2'", "'20230103'", "NULL"},  {"'2'", "'20230104'", "x'33'"},
    {"'2'", "'20230105'", "''"},    {"'2'", "'20230106'", "'4 '"},  {"'2'", "'20230106'", "'5' || char(0) || 'x'"},
};

// Start dates the database compares as texts and reads by their numeric
// prefix: only the statements can answer for these.
const Rows kOdd = {
    {"'1'", "'2024031'", "'1'"},          {"'3'", "'20240315 '", "'5'"},  {"'4'", "'2024-03-15'", "'5'"},
    {"'1'", "''", "'1'"},                 {"'0'", "x'3230323430333135'", "'5'"},
    {"'3'", "'20240315' || char(0) || '9'", "'5'"},
};

// Lunar rows: day 30 and leap-month starts, one before the span, one in
// it; starts that are no date or that the lunar engine does not convert
// mark nothing, and make the marks refuse nothing.
const Rows kLunar = {
    {"'5'", "'20230121'", "'6'"}, {"'6'", "'20230121'", "'6'"}, {"'6'", "'20230322'", "'3'"},
    {"'5'", "'20230322'", "'3'"}, {"'6'", "'19900724'", "'2'"}, {"'5'", "'20260301'", "'7'"},
    {"'6'", "'2023-03-22'", "'3'"}, {"'5'", "'19000101'", "'1'"}, {"'6'", "'20230230'", "'1'"},
    {"'5'", "NULL", "'1'"},
};

Rows generated()
{
    Rows rows;
    const QDate day(2024, 3, 15);
    // One-time and yearly events, and a few of the other kinds that start
    // late in the span, so that unmarked days remain.
    for (int i = 0; i < 500; ++i) {
        const int kind = i % 50 == 0 ? 1 + i / 50 % 3 : (i % 2 ? 0 : 4);
        const QDate start = kind == 0 || kind == 4 ? day.addDays(i * 37 % 1400 - 700) : QDate(2026, 10, 1 + i % 28);
        rows << QStringList{QStringLiteral("'%1'").arg(kind),
                            QStringLiteral("'%1'").arg(start.toString(QStringLiteral("yyyyMMdd"))),
                            QStringLiteral("'%1'").arg(start.dayOfWeek())};
    }
    return rows;
}

// The occurrence days of the rows of kind exactly "5" or "6" whose start
// text is a date.
QSet<QDate> lunarDays(const Rows &rows)
{
    QSet<QDate> days;
    for (const QStringList &r : rows) {
        if (r[0] != QLatin1String("'5'") && r[0] != QLatin1String("'6'"))
            continue;
        const QString text = r[1].mid(1, r[1].size() - 2);
        const QDate start = r[1].startsWith(QLatin1Char('\'')) && text.size() == 8
            ? QDate::fromString(text, QStringLiteral("yyyyMMdd"))
            : QDate();
        for (const QDate &d : LunarRepeatOracle::occurrences(r[0].mid(1, 1).toInt(), start, QDate(2022, 12, 1),
                                                             QDate(2027, 1, 31)))
            days.insert(d);
    }
    return days;
}

void insert(const TestDb &db, const Rows &rows)
{
    for (const QStringList &r : rows) {
        const QString sql = QStringLiteral("insert into evtListTable (id, title, repeatSet, startDate, weekNum) "
                                           "values (NULL, 't', %1, %2, %3);")
                                .arg(r[0], r[1], r[2]);
        QVERIFY2(db.exec(sql), qPrintable(sql));
    }
}

} // namespace

class TestMonthMarks : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheStatements_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<bool>("oneRead");
        QTest::addColumn<bool>("everyDay"); // a row that matches every day
        QTest::newRow("empty table") << Rows() << true << false;
        QTest::newRow("every kind, sparse") << kPlain << true << false;
        QTest::newRow("rows no statement matches") << kPlain + kNeverMatch << true << false;
        QTest::newRow("500 events") << generated() << true << false;
        QTest::newRow("lunar rows") << kLunar << true << false;
        QTest::newRow("every kind and lunar rows") << kPlain + kNeverMatch + kLunar << true << false;
        Rows halfLunar = generated();
        for (int i = 0; i < halfLunar.size(); i += 2)
            halfLunar[i][0] = i % 4 ? QStringLiteral("'5'") : QStringLiteral("'6'");
        QTest::newRow("500 events, half lunar") << halfLunar << true << false;
        QTest::newRow("odd start texts") << kPlain + kOdd << false << true;
        for (const QStringList &odd : kOdd)
            QTest::addRow("start date %s", qPrintable(odd[1])) << (kPlain + Rows{odd}) << false << (odd[1] == "''");
    }

    // Each month's 42-day grid of 2023..2026, so that month ends, leap days
    // and year boundaries are crossed by one call.
    void sameAsTheStatements()
    {
        QFETCH(Rows, rows);
        QFETCH(bool, oneRead);
        QFETCH(bool, everyDay);
        StatementTrace trace;
        TestDb db;
        insert(db, rows);
        const QSet<QDate> lunar = lunarDays(rows);
        int marked = 0;
        for (QDate month(2023, 1, 1); month.year() <= 2026; month = month.addMonths(1)) {
            const QDate start = month.addDays(-(month.dayOfWeek() % 7));
            // Another connection touches the file: the rows are read anew.
            QVERIFY(db.exec(QStringLiteral("PRAGMA user_version = %1;").arg(month.month())));
            trace.take();
            const QBitArray fast = CEvtManageAccess::datesHaveEvt(*db.manager, start, 42);
            // One read of the rows, in one snapshot with the series and the
            // file's version, after the version that dropped the kept ones;
            // no statement of a day.
            const QStringList ran = trace.take();
            QCOMPARE(ran.size() <= 6 && ran.count(QLatin1String(CMonthMarks::kRead)) == 1, oneRead);
            QCOMPARE(fast.size(), 42);
            // The catch-up pass's read gives the same rows.
            QVERIFY(db.exec(QStringLiteral("PRAGMA user_version = 0;")));
            CEvtManageAccess::catchUpAndNextAlert(*db.manager);
            trace.take();
            QCOMPARE(CEvtManageAccess::datesHaveEvt(*db.manager, start, 42), fast);
            QVERIFY(!trace.take().contains(QLatin1String(CMonthMarks::kRead)));
            for (int i = 0; i < 42; ++i) {
                const QDate d = start.addDays(i);
                QVERIFY2(fast.testBit(i) == (db.manager->isDateHasEvt(d) || lunar.contains(d)),
                         qPrintable(d.toString(Qt::ISODate)));
                marked += fast.testBit(i);
            }
        }
        // Both answers occur, or the comparison proves little.
        if (everyDay)
            QCOMPARE(marked, 48 * 42);
        else if (!rows.isEmpty())
            QVERIFY2(marked > 0 && marked < 48 * 42, qPrintable(QString::number(marked)));
    }

    // The grid's per-day counts come with the marks from their one read,
    // and each is what the day's list holds (its own statements, lunar rows
    // and occurrences placed one by one); a day whose rows only the
    // database can judge counts its list, one at least where it is marked.
    void countsAreTheDayListsSizes_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<bool>("special"); // spanning events and series with changes too
        QTest::addColumn<bool>("plain");
        QTest::newRow("empty table") << Rows() << false << true;
        QTest::newRow("every kind and lunar rows") << kPlain + kNeverMatch + kLunar << false << true;
        QTest::newRow("500 events") << generated() << false << true;
        QTest::newRow("spanning and changed series") << kPlain + kLunar << true << true;
        QTest::newRow("odd start texts") << kPlain + kOdd << true << false;
    }

    void countsAreTheDayListsSizes()
    {
        QFETCH(Rows, rows);
        QFETCH(bool, special);
        QFETCH(bool, plain);
        StatementTrace trace;
        TestDb db;
        insert(db, rows);
        if (special) {
            // Over three days from 2 March; daily for two days from 1
            // March, so that its occurrences overlap; daily with 8 March
            // skipped and 12 March moved to 14 March, beside its own.
            const QString spanning = QStringLiteral(
                "insert into evtListTable (id, title, repeatSet, startDate, startTime, endDate, endTime, weekNum) "
                "values (NULL, '%1', '%2', '%3', '090000', '%4', '100000', '%5');");
            QVERIFY(db.exec(spanning.arg("long", "0", "20240302", "20240304", "6")));
            QVERIFY(db.exec(spanning.arg("overlap", "1", "20240301", "20240302", "5")));
            QVERIFY(db.exec(spanning.arg("changed", "1", "20240305", "20240305", "2")));
            const QString changedId = db.firstCells(QStringLiteral("select id from evtListTable where title = 'changed';")).value(0);
            QVERIFY(db.exec(QStringLiteral("insert into evtSeriesTable (evtId, occurrence, change) values (%1, '20240308', 'skip');")
                                .arg(changedId)));
            QVERIFY(db.exec(QStringLiteral("insert into evtSeriesTable (evtId, occurrence, change, startDate, startTime, "
                                           "endDate, endTime, title) values (%1, '20240312', 'move', '20240314', '080000', "
                                           "'20240314', '083000', 'moved');")
                                .arg(changedId)));
        }
        int counted = 0, several = 0;
        for (QDate month(2024, 1, 1); month <= QDate(2024, 6, 1); month = month.addMonths(1)) {
            const QDate start = month.addDays(-(month.dayOfWeek() % 7));
            QVERIFY(db.exec(QStringLiteral("PRAGMA user_version = %1;").arg(month.month())));
            trace.take();
            const QVector<int> counts = CEvtManageAccess::eventCounts(*db.manager, start, 42);
            const QStringList ran = trace.take();
            QCOMPARE(ran.count(QLatin1String(CMonthMarks::kRead)), 1);
            if (plain)
                QVERIFY2(!ran.join(QLatin1Char('\n')).contains(QLatin1String("where repeatSet='")), "a day's statement ran");
            const QBitArray marks = CEvtManageAccess::datesHaveEvt(*db.manager, start, 42);
            QCOMPARE(counts.size(), 42);
            for (int i = 0; i < 42; ++i) {
                const QDate d = start.addDays(i);
                const int listed = db.manager->GetEvtListOfSelectedDateFromDB(d).size();
                const int expected = plain || !marks.testBit(i) ? listed : qMax(1, listed);
                QVERIFY2(counts.at(i) == expected,
                         qPrintable(QStringLiteral("%1: %2, the list %3").arg(d.toString(Qt::ISODate)).arg(counts.at(i)).arg(listed)));
                QCOMPARE(counts.at(i) > 0, marks.testBit(i));
                counted += counts.at(i);
                several += counts.at(i) > 1;
            }
        }
        if (!rows.isEmpty())
            QVERIFY2(counted > 0 && several > 0, qPrintable(QStringLiteral("%1 %2").arg(counted).arg(several)));
    }

    // The lunar rows read alone and decided one day at a time, as a test of
    // one day can: the same days as the marks.
    void lunarRowsOneDayAtATime()
    {
        TestDb db;
        insert(db, kLunar + kPlain);
        const RawTable table(db.path, QString::fromLatin1(CMonthMarks::kLunarRead));
        QVERIFY(table.ok());
        QCOMPARE(table.rows(), 9); // every lunar row with a start text
        const QSet<QDate> expected = lunarDays(kLunar);
        for (QDate d(2023, 1, 1); d.year() <= 2026; d = d.addDays(1)) {
            bool hit = false;
            for (int r = 1; r <= table.rows(); ++r)
                hit = hit || CMonthMarks::lunarRowOccursOn(table.cell(r, 0), table.cell(r, 1), d);
            QVERIFY2(hit == expected.contains(d), qPrintable(d.toString(Qt::ISODate)));
        }
        QVERIFY(!CMonthMarks::lunarRowOccursOn("55", "20230121", QDate(2023, 1, 21)));
        QVERIFY(!CMonthMarks::lunarRowOccursOn(nullptr, "20230121", QDate(2023, 1, 21)));
        QVERIFY(CMonthMarks::lunarRowOccursOn("5", "20230121", QDate(2023, 1, 21)));
    }

    // The rows read are kept while the file is unchanged, and the catch-up
    // pass's read gives them too; a change by this connection or another
    // one, to an event or to a series, is seen at the next marks.
    void keptRowsFollowEveryChange()
    {
        StatementTrace trace;
        TestDb db;
        insert(db, kPlain);
        const QDate first(2024, 6, 1);
        auto marks = [&] { return CEvtManageAccess::datesHaveEvt(*db.manager, first, 30); };
        auto readsRows = [&] {
            const QStringList ran = trace.take();
            return std::any_of(ran.cbegin(), ran.cend(),
                               [](const QString &s) { return s.contains(QLatin1String("from evtListTable")); });
        };
        const QBitArray before = marks();
        QVERIFY(readsRows());
        QCOMPARE(marks(), before);
        QVERIFY(!readsRows());

        // Another connection adds an event on 6 June.
        const int id = db.insertEvent(QStringLiteral("t"), 0, QStringLiteral("20240606"));
        QVERIFY(id > 0);
        QBitArray expected = before;
        expected.setBit(5);
        QCOMPARE(marks(), expected);
        QVERIFY(readsRows());

        // The pass's read stands for the marks' one.
        QVERIFY(db.exec(QStringLiteral("insert into evtListTable (id, title, repeatSet, startDate, weekNum) "
                                       "values (NULL, 't', '0', '20240607', '5');")));
        expected.setBit(6);
        CEvtManageAccess::catchUpAndNextAlert(*db.manager);
        trace.take();
        QCOMPARE(marks(), expected);
        QVERIFY(!readsRows());

        // This connection deletes it again.
        QVERIFY(CEvtManageAccess::connection(*db.manager).write(
                    QStringLiteral("delete from evtListTable where startDate = '20240607';"))
                == 0);
        expected.clearBit(6);
        QCOMPARE(marks(), expected);

        // Another connection makes it daily, then this one skips its 10 June.
        QVERIFY(db.exec(QStringLiteral("update evtListTable set repeatSet = '1' where id = %1;").arg(id)));
        expected.fill(true, 5, 30);
        QCOMPARE(marks(), expected);
        const bool othersOn10June = before.testBit(9);
        QVERIFY(CEvtManageAccess::connection(*db.manager).write(
                    QStringLiteral("insert into evtSeriesTable (evtId, occurrence, change) values (%1, '20240610', 'skip');")
                        .arg(id))
                == 0);
        expected.setBit(9, othersOn10June);
        QCOMPARE(marks(), expected);
    }

    // A failed read gives the statements' answers and their log lines.
    void failedReadFallsBack()
    {
        TestDb db;
        insert(db, kPlain);
        QVERIFY(db.exec(QStringLiteral("alter table evtListTable rename column startDate to gone;")));
        for (int i = 0; i < 5; ++i)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^CEvtManage::isDateHasEvt\\(\\)")));
        QCOMPARE(CEvtManageAccess::datesHaveEvt(*db.manager, QDate(2024, 3, 15), 1), QBitArray(1, false));
    }

    void emptyRun()
    {
        TestDb db;
        QCOMPARE(CEvtManageAccess::datesHaveEvt(*db.manager, QDate(2024, 3, 1), 0).size(), 0);
        QCOMPARE(CEvtManageAccess::datesHaveEvt(*db.manager, QDate(2024, 3, 1), -3).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMonthMarks)
#include "tst_monthmarks.moc"
