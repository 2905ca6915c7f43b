// Repeats as phones offer them (every n days, weeks, months or years; a set
// of weekdays; the n-th or last weekday and the last day of a month),
// each against python-dateutil's expansion of the RRULE that says the same
// (tests/data/rrule_reference.py): the engine's days, and through the
// store the day lists, the month marks, the due lists, the next alert and
// the catch-up; the form's row in a file of an earlier version.

#include "CClock.h"
#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CEvtSeries.h"
#include "CIcsExporter.h"
#include "CIcsImporter.h"
#include "CRepeatForms.h"
#include "CRepeatRule.h"
#include "LogCapture.h"
#include "SeriesChanges.h"
#include "TestData.h"
#include "TestDb.h"

#include <QBitArray>
#include <QProcess>
#include <QtTest>

namespace {

// The window every comparison runs over. kLast is also the limit given to the reference script, so
// nothing later can be checked against it. No row starts before kFirst, so the engine's days from
// kFirst and the reference's days from the row's start are the same list.
const QDate kFirst(2024, 1, 1);
const QDate kLast(2032, 12, 31);

// One repeat as a test row states it. Zero weekdays, monthWeek and count mean the part is not set,
// as does an invalid until; monthWeek -1 is the last such weekday of the month. The defaults alone
// make a plain weekly repeat without an end.
struct Form {
    int kind = CEvent::EVERY_WEEK;
    QDateTime start;
    int interval = 1;
    int weekdays = 0; // bit d for ISO weekday d
    int monthWeek = 0;
    bool lastDay = false;
    int count = 0;
    QDate until;
};

// Bit 0 stays clear, because ISO weekdays run from 1 to 7: {1, 3, 5} gives 2 + 8 + 32 = 42.
int days(std::initializer_list<int> weekdays)
{
    int bits = 0;
    for (int d : weekdays)
        bits |= 1 << d;
    return bits;
}

// dateutil's days of rrule from start up to kLast.
QList<QDate> referenceDays(const QDateTime &start, const QString &rrule)
{
    // The script reads one line of start, rule and last day, such as "2024-01-05T08:30
    // FREQ=WEEKLY;INTERVAL=2 2032-12-31", and prints ISO dates with spaces between them.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {testDataPath(QStringLiteral("rrule_reference.py"))});
    p.write((start.toString(QStringLiteral("yyyy-MM-ddThh:mm")) + QLatin1Char(' ') + rrule + QLatin1Char(' ')
             + kLast.toString(Qt::ISODate) + QLatin1Char('\n'))
                .toUtf8());
    // Closing the channel gives the script its end of input; a script that reads to the end would
    // otherwise wait until the timeout.
    p.closeWriteChannel();
    // A Python that does not start, takes over a minute or exits with an error gives an empty
    // list, which the caller's minimum of three days turns into a failed row. The script's own
    // message goes to the log first.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("%s", p.readAllStandardError().constData());
        return {};
    }
    QList<QDate> out;
    for (const QString &d : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out << QDate::fromString(d.trimmed(), Qt::ISODate);
    return out;
}

// Builds the event for a row: an hour long, with its alert ten minutes before the start. The
// minutes and the reminder time are set separately and must agree, so 10 goes with -600 seconds.
std::unique_ptr<CEvent> eventOf(const Form &f)
{
    auto evt = std::make_unique<CEvent>();
    evt->setEvtTitle(QStringLiteral("form"));
    evt->setEvtContent(QStringLiteral("c"));
    evt->setRepeatSet(f.kind);
    evt->setStartDateTime(f.start);
    evt->setEndDateTime(f.start.addSecs(3600));
    evt->setAlartMinsBeforeEvt(10);
    evt->setRemindDateTime(f.start.addSecs(-600));
    evt->setRemindAgainDateTime(evt->getRemindDateTime());
    // The last answered day is put one day before the first alert, so the series begins with none
    // of its alerts answered.
    evt->setTriggeredDateOfRepeatEvt(evt->getRemindDateTime().date().addDays(-1));
    evt->setRepeatForm(f.interval, f.weekdays, f.monthWeek, f.lastDay);
    // A row with neither count nor until leaves the end unset, and the series runs on past kLast.
    if (f.count > 0 || f.until.isValid())
        evt->setRepeatEnd(f.until, f.count);
    return evt;
}

} // namespace

// Lets QTest carry a Form in a data column. It has to stand outside the unnamed namespace, after
// the full type and before the first addColumn or QFETCH that uses it.
Q_DECLARE_METATYPE(Form)

class TestRepeatForms : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after each data row as well as each test, so a clock set by one row does
    // not reach the next.
    void cleanup() { CClock::reset(); }

    // Each row pairs a form with the RRULE that says the same. Where f is not reset with Form(),
    // the fields of the row before carry over on purpose, so look upwards before moving or
    // inserting a row. A row needs at least three days up to kLast.
    void againstDateutil_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("rrule");
        auto at = [](int y, int m, int d, int h = 9, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); };
        Form f;
        f.start = at(2024, 1, 5, 8, 30); // a Friday
        f.interval = 2;
        QTest::newRow("payday: every 2 weeks") << f << "FREQ=WEEKLY;INTERVAL=2";
        f = Form();
        f.start = at(2024, 1, 1, 7, 0);
        f.weekdays = days({1, 2, 3, 4, 5});
        QTest::newRow("工作日: Monday to Friday") << f << "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR";
        f = Form();
        // Ten minutes before 00:05 is 23:55 on Tuesday, so the alert's date and the occurrence's
        // date differ by one. Monday of this first week lies before the start and does not count
        // towards the 40.
        f.start = at(2024, 1, 3, 0, 5); // a Wednesday; its alert the evening before
        f.weekdays = days({1, 3, 5});
        f.count = 40;
        QTest::newRow("Monday, Wednesday and Friday, 40 times") << f << "FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=40";
        f = Form();
        f.start = at(2024, 1, 8, 19, 0);
        f.interval = 2;
        f.weekdays = days({1, 3});
        // The end day counts in full. The rule therefore says T235959, since a bare date would
        // mean midnight and shut out a 19:00 occurrence on that day.
        f.until = QDate(2025, 6, 30);
        QTest::newRow("bins: every 2 weeks on Monday and Wednesday, until June 2025")
            << f << "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;UNTIL=20250630T235959";
        f = Form();
        f.kind = CEvent::EVERY_MONTH;
        f.start = at(2024, 1, 14, 10, 0);
        f.weekdays = days({7});
        f.monthWeek = 2;
        QTest::newRow("the second Sunday of each month") << f << "FREQ=MONTHLY;BYDAY=2SU";
        // Kind and interval stay from the row above. 29 February 2024 is itself a fifth Thursday,
        // after the 1st, 8th, 15th and 22nd.
        f.start = at(2024, 2, 29, 10, 0);
        f.weekdays = days({4});
        f.monthWeek = 5;
        QTest::newRow("the fifth Thursday, where a month has one") << f << "FREQ=MONTHLY;BYDAY=5TH";
        f.start = at(2024, 1, 26, 17, 0);
        f.weekdays = days({5});
        f.monthWeek = -1;
        f.interval = 2;
        QTest::newRow("the last Friday of every other month") << f << "FREQ=MONTHLY;INTERVAL=2;BYDAY=-1FR";
        f = Form();
        f.kind = CEvent::EVERY_MONTH;
        f.start = at(2024, 1, 31, 20, 0);
        f.lastDay = true;
        QTest::newRow("the last day of each month") << f << "FREQ=MONTHLY;BYMONTHDAY=-1";
        // Kind and start stay from the row above. A month without a 31st is skipped, not
        // shortened: from 31 January the days go on to 31 July, as April has only 30, and then to
        // 31 October.
        f.lastDay = false;
        f.interval = 3;
        QTest::newRow("every 3 months on the 31st") << f << "FREQ=MONTHLY;INTERVAL=3";
        f = Form();
        f.kind = CEvent::EVERY_DAY;
        f.start = at(2024, 2, 27, 6, 0);
        f.interval = 3;
        f.count = 100;
        QTest::newRow("every 3 days, 100 times") << f << "FREQ=DAILY;INTERVAL=3;COUNT=100";
        f = Form();
        f.kind = CEvent::EVERY_YEAR;
        f.start = at(2024, 2, 29, 12, 0);
        // Only leap years have the day, so the window holds just 2024, 2028 and 2032, the smallest
        // number of days the test accepts.
        f.interval = 2;
        QTest::newRow("every 2 years on 29 February") << f << "FREQ=YEARLY;INTERVAL=2";
        f.start = at(2024, 3, 10, 12, 0);
        QTest::newRow("every 2 years on 10 March") << f << "FREQ=YEARLY;INTERVAL=2";
    }

    void againstDateutil()
    {
        QFETCH(Form, form);
        QFETCH(QString, rrule);
        const QList<QDate> expected = referenceDays(form.start, rrule);
        // Three is also what the alert checks further down need, as they reach past the walked
        // alerts to two more.
        QVERIFY2(expected.size() >= 3, "python3-dateutil gave too few days");
        const QSet<QDate> wanted(expected.begin(), expected.end());
        const auto evt = eventOf(form);

        // The engine.
        QList<QDate> engine;
        CRepeatRule::of(*evt).forEachDayBetween(kFirst, kLast, [&](const QDate &d) { engine << d; });
        QCOMPARE(engine, expected);
        // Steps back a week at a time. The upper bound is the first reference day after d, so the
        // one before it is the last day on or before d; with none there, the engine must return an
        // invalid date.
        for (QDate d = kLast; d >= kFirst; d = d.addDays(-7)) {
            const auto before = std::upper_bound(expected.begin(), expected.end(), d);
            QCOMPARE(CRepeatRule::of(*evt).lastDayUntil(d), before == expected.begin() ? QDate() : *(before - 1));
        }

        // The store: day lists, marks, due lists.
        TestDb db;
        LogCapture quiet(LogCapture::DropLibraryLines);
        CClock::setNow(QDateTime(kFirst, QTime(0, 0)));
        QVERIFY(db.manager->addEvtInToDB(evt.get()));
        // Days from the alert's date to the occurrence's: 0 for most rows, 1 for the start at
        // 00:05.
        const int lead = int(evt->getRemindDateTime().date().daysTo(form.start.date()));
        const QTime remind = evt->getRemindDateTime().time();
        // What is due on d belongs to the occurrence on d plus lead. A row with a lead of 1 should
        // end before kLast, since an alert on kLast would belong to a day the reference does not
        // list.
        for (QDate d = kFirst; d <= kLast; d = d.addDays(1)) {
            const QList<QObject *> listed = db.manager->GetEvtListOfSelectedDateFromDB(d);
            QVERIFY2(listed.size() == (wanted.contains(d) ? 1 : 0), qPrintable(d.toString(Qt::ISODate)));
            if (!listed.isEmpty())
                QCOMPARE(qobject_cast<CEvent *>(listed.first())->getReallyStartDateTimeOfEvt(),
                         QDateTime(d, form.start.time()));
            QCOMPARE(db.manager->isDateHasEvt(d), wanted.contains(d));
            const QList<QObject *> due = db.manager->getNeedRemindEvtListFromDBOfCurDate(d);
            QVERIFY2(due.size() == (wanted.contains(d.addDays(lead)) ? 1 : 0), qPrintable(d.toString(Qt::ISODate)));
            if (!due.isEmpty())
                QCOMPARE(qobject_cast<CEvent *>(due.first())->getRemindAgainDateTime(), QDateTime(d, remind));
        }
        for (QDate month = kFirst; month <= kLast; month = month.addMonths(1)) {
            // The Sunday on or before the first of the month, as a grid of six weeks shows it;
            // Sunday is 7 in Qt and becomes 0. January 2024 begins on a Monday, so its grid starts
            // on 31 December 2023, which must stay unmarked.
            const QDate first = month.addDays(-(month.dayOfWeek() % 7));
            const QBitArray marks = CEvtManageAccess::datesHaveEvt(*db.manager, first, 42);
            for (int i = 0; i < 42 && first.addDays(i) <= kLast; ++i)
                QVERIFY2(marks.testBit(i) == wanted.contains(first.addDays(i)),
                         qPrintable(first.addDays(i).toString(Qt::ISODate)));
        }

        // As the device lives them: before each alert it is the next one;
        // at it, it is owed and answered; then the following one is next
        // when it falls today or tomorrow, as far as the library looks.
        auto alertOf = [&](int k) { return QDateTime(expected.at(k).addDays(-lead), remind); };
        // The checks after the walk use alert walked + 1, so the walk stops early enough to leave
        // it in the list. With three days, as for 29 February, walked is 0 and only those checks
        // run.
        const int walked = qMin(12, int(expected.size()) - 3);
        for (int k = 0; k < walked; ++k) {
            CClock::setNow(alertOf(k).addSecs(-60));
            QCOMPARE(db.manager->getNextAlertDateTime(), alertOf(k));
            CClock::setNow(alertOf(k).addSecs(1));
            QCOMPARE(db.manager->catchUpMissedReminders(), 1);
            // These two calls answer the owed alert on its own day. Each step needs this, because
            // the check after the walk expects exactly one earlier alert still unanswered.
            db.manager->setIndexOfRemindAgainOperInListAlert(-1);
            db.manager->setEvtTriggeredInDBByOper(CClock::today());
            // For the Monday to Friday row, Friday's alert is next after Thursday's, but after
            // Friday's the next is three days off and an invalid time is expected.
            const QDateTime following = alertOf(k + 1);
            QCOMPARE(db.manager->getNextAlertDateTime(),
                     following.date() <= CClock::today().addDays(1) ? following : QDateTime());
        }
        // Off over the next two alerts: the later is owed, the earlier counted.
        CClock::setNow(alertOf(walked + 1).addSecs(120));
        // Two alerts have passed but they belong to one event, so one is owed.
        QCOMPARE(db.manager->catchUpMissedReminders(), 1);
        QCOMPARE(db.manager->getAlertDueDateTimeBy(0), alertOf(walked + 1));
        QCOMPARE(db.manager->getMissedWhileOffCount(), 1);
    }

    void icsBothWays_data() { againstDateutil_data(); }

    // Exported, the RRULE is the one dateutil was given (UNTIL in UTC, as
    // beside a zoned DTSTART); imported again, the same form exactly.
    void icsBothWays()
    {
        QFETCH(Form, form);
        QFETCH(QString, rrule);
        CClock::setNow(QDateTime(kFirst, QTime(0, 0)));
        TestDb db;
        QVERIFY(db.manager->addEvtInToDB(eventOf(form).get()));
        CIcsReport exported;
        const QByteArray text = CIcsExporter::exportText(CEvtManageAccess::connection(*db.manager), exported);
        QVERIFY(exported.ok);
        QString line;
        // Only the first physical line of the rule is read. iCalendar folds lines longer than 75
        // octets, so a row with a much longer rule would need unfolding here; the trim removes the
        // carriage return.
        for (const QByteArray &l : text.split('\n')) {
            if (l.startsWith("RRULE:"))
                line = QString::fromUtf8(l.trimmed());
        }
        // libical writes the parts in an order of its own.
        auto parts = [](const QString &rule) {
            // Only whole parts are sorted, so the order of the weekdays inside BYDAY still has to
            // match.
            QStringList list = rule.split(QLatin1Char(';'));
            list.sort();
            return list;
        };
        // Cuts the rule at UNTIL, which must therefore come last in a row. The end is then rebuilt
        // from the machine's own time zone: at UTC+8, 30 June 2025 becomes 20250630T155959Z.
        QString wanted = rrule.section(QStringLiteral(";UNTIL="), 0, 0);
        if (form.until.isValid())
            wanted += QStringLiteral(";UNTIL=")
                      + QDateTime(form.until, QTime(23, 59, 59)).toUTC().toString(QStringLiteral("yyyyMMdd'T'hhmmss'Z'"));
        QVERIFY2(line.startsWith(QLatin1String("RRULE:")), qPrintable(line));
        QCOMPARE(parts(line.mid(6)), parts(wanted));

        // A second, empty database, so what is compared below can only have come from the text.
        TestDb other;
        const CIcsReport imported = CIcsImporter::importText(text, QStringLiteral("forms.ics"),
                                                             CEvtManageAccess::connection(*other.manager));
        QVERIFY2(imported.ok, qPrintable(imported.message));
        QCOMPARE(imported.added.size(), 1);
        QVERIFY2(imported.approximated.isEmpty(), qPrintable(imported.toText()));
        QCOMPARE(other.query(QStringLiteral("select repeatSet, startDate, startTime from evtListTable;")),
                 db.query(QStringLiteral("select repeatSet, startDate, startTime from evtListTable;")));
        const QString series = QStringLiteral("select untilDate, count, repeatInterval, byWeekday, byWeekOfMonth, "
                                              "byMonthDay from evtSeriesTable where change = 'series';");
        QCOMPARE(other.query(series), db.query(series));
    }

    // The page's helpers: a form set is the form stored and read back, its
    // days those the engine gives; what no form is changes nothing.
    void pageHelpers()
    {
        CRepeatForms forms;
        CEvent evt;
        evt.saveEvent(QStringLiteral("2024-01-14 10:00 2024-01-14 11:00 3 0"), 10, QStringLiteral("t"), QString());
        LogCapture quiet(LogCapture::DropLibraryLines);
        // Each refused call breaks one rule: no event, an interval of 0 or 1000, a weekday above 7
        // or not a number, a sixth week, a week together with the last day, and two weekdays with
        // one week. The form read afterwards shows that none of them left a trace.
        QVERIFY(!forms.setForm(nullptr, 1, {}, 0, false));
        QVERIFY(!forms.setForm(&evt, 0, {}, 0, false));
        QVERIFY(!forms.setForm(&evt, 1000, {}, 0, false));
        QVERIFY(!forms.setForm(&evt, 1, {8}, 0, false));
        QVERIFY(!forms.setForm(&evt, 1, {QStringLiteral("x")}, 0, false));
        QVERIFY(!forms.setForm(&evt, 1, {7}, 6, false));
        QVERIFY(!forms.setForm(&evt, 1, {7}, 2, true));
        QVERIFY(!forms.setForm(&evt, 1, {6, 7}, 2, false));
        QCOMPARE(forms.formOf(&evt), (QVariantMap{{"interval", 1}, {"weekdays", QVariantList{}}, {"monthWeek", 0},
                                                   {"lastDay", false}}));
        QVERIFY(forms.setForm(&evt, 2, {7}, 2, false));
        QCOMPARE(forms.formOf(&evt), (QVariantMap{{"interval", 2}, {"weekdays", QVariantList{7}}, {"monthWeek", 2},
                                                   {"lastDay", false}}));
        // The second Sunday of every other month from January 2024.
        QCOMPARE(forms.daysOf(&evt, QDate(2024, 1, 1), 4),
                 (QVariantList{QDate(2024, 1, 14), QDate(2024, 3, 10), QDate(2024, 5, 12), QDate(2024, 7, 14)}));
        QVERIFY(forms.daysOf(&evt, QDate(), 4).isEmpty());
        QVERIFY(forms.daysOf(&evt, QDate(2024, 1, 1), 0).isEmpty());
        // However many days are asked for, at most 100 come back; the series itself has no end.
        QCOMPARE(forms.daysOf(&evt, QDate(2024, 1, 1), 1000).size(), 100);
        // 26 January 2024: the fourth and last Friday; 31 January: the last day.
        QCOMPARE(forms.monthlyChoicesOf(QDate(2024, 1, 26)),
                 (QVariantMap{{"day", 26}, {"weekday", 5}, {"week", 4}, {"lastWeek", true}, {"lastDay", false}}));
        QCOMPARE(forms.monthlyChoicesOf(QDate(2024, 1, 31)),
                 (QVariantMap{{"day", 31}, {"weekday", 3}, {"week", 5}, {"lastWeek", true}, {"lastDay", true}}));
        // The 22nd is the fourth Thursday, yet not the last, because 29 February 2024 is a
        // Thursday too. On 26 January a week later is already February, so there both are true.
        QCOMPARE(forms.monthlyChoicesOf(QDate(2024, 2, 22)),
                 (QVariantMap{{"day", 22}, {"weekday", 4}, {"week", 4}, {"lastWeek", false}, {"lastDay", false}}));
        QVERIFY(forms.monthlyChoicesOf(QDate()).isEmpty());
    }

    // The upkeep ends a series with a form where its form ends it: three
    // Fridays from 5 January last until 19 January weekly, until 2 February
    // every other week; on 1 March, 30 days back is 31 January.
    void upkeepFollowsTheForm()
    {
        TestDb db;
        CClock::setNow(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
        Form weekly;
        weekly.start = QDateTime(QDate(2024, 1, 5), QTime(9, 0));
        weekly.count = 3;
        Form fortnightly = weekly;
        fortnightly.interval = 2;
        QVERIFY(db.manager->addEvtInToDB(eventOf(weekly).get()));
        QVERIFY(db.manager->addEvtInToDB(eventOf(fortnightly).get()));
        QCOMPARE(db.count(), 2);
        // The weekly series ended on 19 January, before the limit, and goes; the other has 2
        // February still after it and stays. Were the interval ignored, both would end on 19
        // January and both would go.
        QVERIFY(db.manager->delEvtInDBDaysAgo(QDate(2024, 3, 1), 1));
        // The join shows a series row only where its event is still there, so the single "2" means
        // that just the fortnightly one is left.
        QCOMPARE(db.query(QStringLiteral("select repeatInterval from evtSeriesTable join evtListTable on id = evtId;")),
                 (QList<QStringList>{{"2"}}));
    }

    // A file of an earlier version gains the form's columns with values
    // that read as its repeats; a file whose table refuses them reads its
    // series without a form.
    void earlierFiles()
    {
        TestDb db;
        // Swaps the current table for one without the four form columns, as an earlier file has
        // it.
        db.exec(QStringLiteral("drop table evtSeriesTable;"));
        db.exec(QStringLiteral(
            "create table evtSeriesTable (evtId INTEGER NOT NULL, occurrence TEXT NOT NULL, change TEXT NOT NULL, "
            "startDate TEXT NOT NULL DEFAULT '', startTime TEXT NOT NULL DEFAULT '', endDate TEXT NOT NULL DEFAULT '', "
            "endTime TEXT NOT NULL DEFAULT '', title TEXT NOT NULL DEFAULT '', content TEXT NOT NULL DEFAULT '', "
            "alertMins TEXT NOT NULL DEFAULT '0', untilDate TEXT NOT NULL DEFAULT '', count TEXT NOT NULL DEFAULT '0', "
            "allDay TEXT NOT NULL DEFAULT '0', PRIMARY KEY (evtId, occurrence));"));
        Form weekly;
        weekly.start = QDateTime(QDate(2024, 1, 1), QTime(9, 0));
        weekly.count = 3;
        CClock::setNow(QDateTime(kFirst, QTime(0, 0)));
        auto evt = eventOf(weekly);
        evt->setRepeatForm(1, 0, 0, false);
        {
            // A new manager on the same file. The table call has to come before the insert, as it
            // adds the missing columns. Three Mondays from 1 January end on the 15th, so the 22nd
            // is free.
            CEvtManage reopened;
            QVERIFY(reopened.creatEvtTableIfNoHave());
            QVERIFY(reopened.addEvtInToDB(evt.get()));
            QCOMPARE(reopened.isDateHasEvt(QDate(2024, 1, 15)), true);
            QCOMPARE(reopened.isDateHasEvt(QDate(2024, 1, 22)), false);
        }
        QCOMPARE(db.query(QStringLiteral("select repeatInterval, byWeekday, byWeekOfMonth, byMonthDay from evtSeriesTable;")),
                 (QList<QStringList>{{"1", "", "0", "0"}}));
        // Out of range, as a tool may write it: the kind alone.
        db.exec(QStringLiteral("update evtSeriesTable set repeatInterval = '0', byWeekday = 'x', byWeekOfMonth = '9';"));
        // Another new manager, so the changed values are read from the file. The series falls back
        // to plain weekly: Monday the 8th has it, Tuesday the 9th does not.
        CEvtManage again;
        QVERIFY(again.creatEvtTableIfNoHave());
        QCOMPARE(again.isDateHasEvt(QDate(2024, 1, 8)), true);
        QCOMPARE(again.isDateHasEvt(QDate(2024, 1, 9)), false);
    }
};

QTEST_GUILESS_MAIN(TestRepeatForms)
#include "tst_repeatforms.moc"
