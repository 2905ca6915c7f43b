// Series as people keep them: skipped and changed occurrences, an end by
// date or count, events over several days and all-day events, compared day
// by day with an RFC 5545 reading of the same series (SeriesOracle) through
// the store's real queries and the alert actions; the second table's life
// with its events, old files and refused writes.

#include "CClock.h"
#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "AlertCycleHarness.h"
#include "CEvtSeries.h"
#include "EventLists.h"
#include "LogCapture.h"
#include "SeriesOracle.h"
#include "StatementTrace.h"
#include "TestDb.h"

#include <QBitArray>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using SeriesOracle::Instance;
using SeriesOracle::Series;
using SeriesList = QList<Series>;
// QTest carries a data column's values as QVariant, so the list type has to be known to the
// meta-type system before addColumn and QFETCH can use it. The macro must stand at global scope,
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(SeriesList)

namespace {

// Local time with the seconds at zero. Expected and stored times are compared down to the second,
// so every date built here falls on a full minute.
QDateTime at(int y, int m, int d, int h, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Leaves until, count, exdates and overrides at their defaults, so a series without further
// settings has no end and no changed days. Callers add what they need on the returned value.
Series series(const QString &title, int kind, const QDateTime &start, const QDateTime &end, int alertMins = 5)
{
    Series s;
    s.title = title;
    s.kind = kind;
    s.start = start;
    s.end = end;
    s.alertMins = alertMins;
    return s;
}

// The braces follow the field order of Override (start, end, lead, title), not the parameter order
// above, where the title comes first. A field inserted into Override would shift these values.
SeriesOracle::Override moved(const QString &title, const QDateTime &start, const QDateTime &end, int alertMins = 5)
{
    return {start, end, alertMins, title};
}

// Fills the event as a form would, without an end of the repetition; callers that need one call
// setRepeatEnd afterwards. The first alert is derived from the start: 2024-02-29 12:00 with a lead
// of 1440 minutes gives 2024-02-28 12:00.
void fill(CEvent &evt, const QString &title, int kind, const QDateTime &start, const QDateTime &end, int alertMins)
{
    evt.setEvtTitle(title);
    evt.setEvtContent(QStringLiteral("c"));
    evt.setRepeatSet(kind);
    evt.setStartDateTime(start);
    evt.setEndDateTime(end);
    evt.setAlartMinsBeforeEvt(alertMins);
    // The cast comes before the multiplication, so the seconds are worked out in 64 bits whatever
    // lead is passed in.
    evt.setRemindDateTime(start.addSecs(-qint64(alertMins) * 60));
    // An event that has not been snoozed has both alert times equal. dueOn reads the second one,
    // so without this line its entries would not show the planned alert.
    evt.setRemindAgainDateTime(evt.getRemindDateTime());
}

// The stored event of row id, decoded with its series changes.
std::unique_ptr<CEvent> storedEvent(TestDb &db, int id)
{
    auto events = db.decoded(QStringLiteral("select * from evtListTable where id = %1;").arg(id));
    // The event is moved out of the local container, so the caller owns it. An unknown id gives a
    // null pointer, which the edit calls of this test expect to see refused.
    return events.empty() ? nullptr : std::move(events.front());
}

// The highest id is that of the event added last, as long as that row still exists, so callers ask
// right after adding. An aggregate over an empty table still yields one row, holding NULL; the -1
// is for a query that returned no row at all.
int lastId(TestDb &db)
{
    const auto rows = db.query(QStringLiteral("select max(id) from evtListTable;"));
    return rows.isEmpty() ? -1 : rows.first().first().toInt();
}

// Stores s through the manager as a person would: the event with its end,
// then each skipped and each changed occurrence.
int store(TestDb &db, const Series &s)
{
    // Returns the new row's id, or -1 as soon as one step is refused, which is why the tests check
    // for a result above zero. A refusal in one of the later steps leaves the event itself in the
    // table.
    CEvent evt;
    fill(evt, s.title, s.kind, s.start, s.end, s.alertMins);
    // Without a valid date or a positive count the series is endless, and setRepeatEnd is not
    // called at all, just as for a form where no end was chosen.
    if (s.until.isValid() || s.count > 0)
        evt.setRepeatEnd(s.until, s.count);
    if (!db.manager->addEvtInToDB(&evt))
        return -1;
    const int id = lastId(db);
    // The skips and changes need an event that carries its row id, so the row is read back rather
    // than reusing evt. The same decoded object then serves all the edits below.
    auto stored = storedEvent(db, id);
    for (const QDate &d : s.exdates) {
        if (!db.seriesEdits->skipOccurrence(stored.get(), d))
            return -1;
    }
    // The key is the day the rule gives and the value is what happens instead. For the first
    // series of spread() the key is 2024-01-22 and the new start is 2024-01-24 15:00.
    for (auto it = s.overrides.cbegin(); it != s.overrides.cend(); ++it) {
        CEvent changed;
        fill(changed, it.value().title, s.kind, it.value().start, it.value().end, it.value().alertMins);
        if (!db.seriesEdits->changeOccurrence(stored.get(), it.key(), &changed))
            return -1;
    }
    return id;
}

// Five full years, 1827 days, with a 29 February in the first and in the last. Both occurrences of
// the leap day series, which has a count of two, therefore fall inside the range.
const QDate kFirst(2024, 1, 1);
const QDate kLast(2028, 12, 31);

// Names each instance that covers the day by its title and the day it starts, not the day asked
// for. The trip of 15 to 17 March thus appears on all three days as "trip@2024-03-15".
QStringList expectedOn(const QList<QList<Instance>> &all, const QDate &day)
{
    QStringList out;
    for (const auto &instances : all)
        for (const Instance &i : instances)
            if (SeriesOracle::covers(i, day))
                out << i.title + QLatin1Char('@') + i.start.date().toString(Qt::ISODate);
    // Sorted because the instances come series by series, while the store has an order of its own.
    // Both sides are sorted the same way, so the comparison covers the content and not the order.
    std::sort(out.begin(), out.end());
    return out;
}

// The store's counterpart to expectedOn, in the same text form. getStartDateOfRepeatEvt gives the
// day the listed occurrence begins, so an entry on the second day of a weekend still carries the
// Friday.
QStringList listedOn(TestDb &db, const QDate &day)
{
    QStringList out;
    for (QObject *o : db.manager->GetEvtListOfSelectedDateFromDB(day)) {
        auto *e = qobject_cast<CEvent *>(o);
        out << e->getEvtTitle() + QLatin1Char('@') + e->getStartDateOfRepeatEvt().toString(Qt::ISODate);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Picks the instances by the day of their alert, which can lie before the day of the event: the
// leap day event of 29 February with its lead of 1440 minutes belongs to 28 February here. Each
// text holds the title, the alert time and the start.
QStringList expectedAlertsOn(const QList<QList<Instance>> &all, const QDate &day)
{
    QStringList out;
    for (int k = 0; k < all.size(); ++k)
        for (const Instance &i : all[k])
            if (i.alert.date() == day)
                out << i.title + QLatin1Char('@') + i.alert.toString(Qt::ISODate) + QLatin1Char(' ')
                           + i.start.toString(QStringLiteral("yyyy-MM-ddThh:mm"));
    std::sort(out.begin(), out.end());
    return out;
}

// Reads what is still to be alerted on the day and serves nothing, so tests can call it before and
// after an answer. The time shown is the remind-again time: a snoozed entry appears with its
// snoozed time, any other with the planned one.
QStringList dueOn(TestDb &db, const QDate &day)
{
    QStringList out;
    for (QObject *o : db.manager->getNeedRemindEvtListFromDBOfCurDate(day)) {
        auto *e = qobject_cast<CEvent *>(o);
        // The occurrence's day at the entry's start time, as the alert page shows it.
        out << e->getEvtTitle() + QLatin1Char('@') + e->getRemindAgainDateTime().toString(Qt::ISODate) + QLatin1Char(' ')
                   + QDateTime(e->getStartDateOfRepeatEvt(), e->getStartDateTime().time())
                         .toString(QStringLiteral("yyyy-MM-ddThh:mm"));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The alert page's start line of an instance: its day, its start and its
// end on the 12-hour clock.
QString startLine(const Instance &i)
{
    // The start is on the 24-hour clock and the end on the 12-hour one, so a walk from 18:30 to
    // 19:30 gives "01.07.2024  18:30 - 07:30 PM". The C locale keeps AM and PM independent of the
    // machine's language. The end shows no date even when it falls on a later day.
    return i.start.toString(QStringLiteral("dd.MM.yyyy  hh:mm")) + QStringLiteral(" - ")
           + QLocale::c().toString(i.end.time(), QStringLiteral("hh:mm AP"));
}

// The shared set of series for the table-driven tests and several single ones. The order is part
// of the contract: other tests take the first entry as weekly and the second as pills. Titles have
// to stay unique, because they name the data rows, tell entries apart in the lists, and are how
// the walk is looked up.
SeriesList spread()
{
    SeriesList all;
    // 1 January 2024 is a Monday, so this series falls on Mondays and has no end. Both skipped
    // days and both changed days below are Mondays too, as they have to be occurrences of the
    // rule.
    Series weekly = series(QStringLiteral("weekly"), 2, at(2024, 1, 1, 10), at(2024, 1, 1, 11));
    weekly.exdates = {QDate(2024, 1, 15), QDate(2024, 3, 4)};
    // Moved to another day, from Monday to Wednesday, with a lead of its own: 15:00 less 15
    // minutes puts the alert at 14:45 on the 24th and leaves the 22nd empty.
    weekly.overrides.insert(QDate(2024, 1, 22), moved(QStringLiteral("weekly moved"), at(2024, 1, 24, 15), at(2024, 1, 24, 16), 15));
    // Moved within its own day, so the day list keeps an entry on 5 February but with a new title,
    // and the alert goes from 09:55 to 17:55.
    weekly.overrides.insert(QDate(2024, 2, 5), moved(QStringLiteral("weekly later"), at(2024, 2, 5, 18), at(2024, 2, 5, 19)));
    all << weekly;

    Series pills = series(QStringLiteral("pills"), 1, at(2024, 3, 10, 8), at(2024, 3, 10, 8, 10));
    // Ten daily occurrences run from 10 to 19 March. The skipped 12th still counts as one of the
    // ten, so nine remain and the end does not slip to the 20th.
    pills.count = 10;
    pills.exdates = {QDate(2024, 3, 12)};
    all << pills;

    // A monthly rule on the 31st has no occurrence in shorter months: after January comes March,
    // not the end of February.
    Series monthly = series(QStringLiteral("monthly 31st"), 3, at(2024, 1, 31, 20), at(2024, 1, 31, 21), 60);
    // The end date is itself an occurrence and still belongs to the series, since RFC 5545 counts
    // the until day in.
    monthly.until = QDate(2025, 8, 31);
    monthly.exdates = {QDate(2024, 5, 31)};
    // The July occurrence moves into the next month, to 1 August at 09:00. Its lead is 30 minutes
    // instead of the 60 of the series, so the alert comes at 08:30.
    monthly.overrides.insert(QDate(2024, 7, 31), moved(QStringLiteral("monthly moved"), at(2024, 8, 1, 9), at(2024, 8, 1, 10), 30));
    all << monthly;

    // A yearly rule on 29 February gives 2024 and then 2028, and those two use up the count. The
    // lead of 1440 minutes places each alert at 12:00 on 28 February.
    Series leap = series(QStringLiteral("leap day"), 4, at(2024, 2, 29, 12), at(2024, 2, 29, 13), 1440);
    leap.count = 2;
    all << leap;

    // Friday 18:00 to Sunday 20:00, so each occurrence covers three days. With a count of 20 the
    // last one starts on 26 July 2024.
    Series weekend = series(QStringLiteral("weekend"), 2, at(2024, 3, 15, 18), at(2024, 3, 17, 20));
    weekend.count = 20;
    weekend.exdates = {QDate(2024, 4, 5)};
    // Runs from Saturday to Monday instead of Friday to Sunday: Friday 19 April becomes free and
    // Monday 22 April is covered, though the rule itself gives no Monday.
    weekend.overrides.insert(QDate(2024, 4, 19), moved(QStringLiteral("long weekend"), at(2024, 4, 20, 9), at(2024, 4, 22, 12)));
    all << weekend;

    // A one-time event over three days among the series. It covers 15, 16 and 17 March but has a
    // single alert, at 08:00 on the first of them.
    all << series(QStringLiteral("trip"), 0, at(2024, 3, 15, 9), at(2024, 3, 17, 17), 60);

    // 10 February 2024 is the first day of a lunar year, so this rule gives the first day of each
    // lunar month. The gaps are 29 or 30 days, which no rule on the Gregorian calendar would
    // produce.
    Series lunarMonthly = series(QStringLiteral("lunar 1st"), 5, at(2024, 2, 10, 7), at(2024, 2, 10, 8));
    lunarMonthly.until = QDate(2027, 6, 30);
    lunarMonthly.exdates = {QDate(2024, 4, 9)}; // 三月初一
    lunarMonthly.overrides.insert(QDate(2024, 6, 6), moved(QStringLiteral("lunar moved"), at(2024, 6, 7, 19), at(2024, 6, 7, 20))); // 五月初一
    all << lunarMonthly;

    // The Wednesday moved to the afternoon keeps its own title, start and lead.
    Series meeting = series(QStringLiteral("Weekly"), 2, at(2024, 2, 28, 9, 30), at(2024, 2, 28, 10, 30), 15);
    // Six Wednesdays, from 28 February to 3 April 2024. The changed 6 March is one of the six, so
    // moving it to the afternoon does not add a week at the end.
    meeting.count = 6;
    meeting.overrides.insert(QDate(2024, 3, 6), moved(QStringLiteral("Weekly moved"), at(2024, 3, 6, 14), at(2024, 3, 6, 15), 15));
    all << meeting;

    // Two occurrences on one day: the evening walk of 07-10 moved to the
    // morning of 07-11; the one of 08-05 to 00:10 on 08-06, its alert on
    // 08-05 (the lead crosses midnight).
    Series walk = series(QStringLiteral("walk"), 1, at(2024, 7, 1, 18, 30), at(2024, 7, 1, 19, 30));
    walk.until = QDate(2024, 8, 20);
    walk.overrides.insert(QDate(2024, 7, 10), moved(QStringLiteral("walk early"), at(2024, 7, 11, 7), at(2024, 7, 11, 8)));
    // 00:10 on 6 August less 15 minutes is 23:55 on 5 August. The alert therefore belongs to the
    // day before the event, and 6 August holds two walks, this one and the regular evening one.
    walk.overrides.insert(QDate(2024, 8, 5), moved(QStringLiteral("walk at night"), at(2024, 8, 6, 0, 10), at(2024, 8, 6, 1), 15));
    all << walk;

    // Ends at midnight: the end is exclusive, the next day is free.
    Series party = series(QStringLiteral("party"), 2, at(2024, 5, 4, 22), at(2024, 5, 5, 0));
    party.count = 3;
    // A later start with the same end at midnight. Sunday 12 May must stay free here just as 5 May
    // does for the regular occurrence.
    party.overrides.insert(QDate(2024, 5, 11), moved(QStringLiteral("late party"), at(2024, 5, 11, 23), at(2024, 5, 12, 0)));
    all << party;

    // A yearly rule on the lunar calendar: 17 September 2024, 6 October 2025 and 25 September 2026
    // are the same lunar date. The skipped second one still uses up the count, so nothing follows
    // 2026.
    Series moon = series(QStringLiteral("moon festival"), 6, at(2024, 9, 17, 19), at(2024, 9, 17, 22), 1440);
    moon.count = 3;
    moon.exdates = {QDate(2025, 10, 6)};
    all << moon;
    return all;
}

} // namespace

// QTest runs each private slot as a test and takes its rows from the slot of the same name ending
// in _data. Each test builds a database of its own; what they share is the process-wide clock,
// which the tests set by hand and which has to move forward in step with the alerts they check.
class TestSeries : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row. The start of 2024 lies before every occurrence in spread(), so
    // no series is already past when it is stored.
    void init() { CClock::setNow(at(2024, 1, 1, 0)); }
    // QTest calls this after a failed test too, so a clock set by one test does not leak into the
    // next.
    void cleanup() { CClock::reset(); }

    // Gives each series a row of its own, so that a failure names the rule that broke. The two
    // alert tests below take their rows from here as well.
    void referenceDayByDay_data()
    {
        QTest::addColumn<SeriesList>("list");
        const SeriesList all = spread();
        for (const Series &s : all)
            QTest::newRow(qPrintable(s.title)) << SeriesList{s};
        // All series in one database bring up what a single one cannot, such as days shared by
        // several events and alerts that fall at the same moment.
        QTest::newRow("all together") << all;
    }

    // The day list, has-event and the month grids agree with the reference
    // on every day of five years.
    void referenceDayByDay()
    {
        QFETCH(SeriesList, list);
        TestDb db;
        QList<QList<Instance>> all;
        for (const Series &s : list) {
            QVERIFY2(store(db, s) > 0, qPrintable(s.title));
            // The reference has to reach past the last day, because the grid for December 2028
            // starts on 26 November and runs to 6 January 2029. A horizon of kLast would leave
            // those January days without expected events.
            all << SeriesOracle::instances(s, kLast.addDays(60));
        }
        for (QDate day = kFirst; day <= kLast; day = day.addDays(1)) {
            const QStringList expected = expectedOn(all, day);
            QCOMPARE(listedOn(db, day), expected);
            // This answer comes from a call other than the day list, so the two could drift apart
            // without a check on every day.
            QCOMPARE(db.manager->isDateHasEvt(day), !expected.isEmpty());
        }
        for (QDate month = kFirst; month <= kLast; month = month.addMonths(1)) {
            // Goes back to the Sunday on or before the first of the month. Qt numbers Sunday as 7,
            // and the remainder turns that into 0: 1 January 2024 is a Monday, so the grid starts
            // one day earlier, on 31 December 2023.
            const QDate first = month.addDays(-(month.dayOfWeek() % 7));
            // 42 days are six weeks, enough for any month in any position. Neighbouring months
            // overlap in the grid, so days before kFirst and after kLast are checked too.
            const QBitArray marks = CEvtManageAccess::datesHaveEvt(*db.manager, first, 42);
            for (int i = 0; i < 42; ++i)
                QVERIFY2(marks.testBit(i) == !expectedOn(all, first.addDays(i)).isEmpty(),
                         qPrintable(first.addDays(i).toString(Qt::ISODate)));
        }
    }

    void alertsFollowTheReference_data() { referenceDayByDay_data(); }

    // Day by day as a device lives them: the due list holds the reference's
    // alerts of the day; the alert at the end of the day lists them and
    // acknowledging them serves them, moved occurrences included.
    void alertsFollowTheReference()
    {
        QFETCH(SeriesList, list);
        TestDb db;
        LogCapture quiet(LogCapture::DropLibraryLines);
        QList<QList<Instance>> all;
        for (const Series &s : list) {
            QVERIFY(store(db, s) > 0);
            // One day beyond the range is enough here, because the longest lead in spread() is
            // 1440 minutes: an event on 1 January 2029 could still have its alert on 31 December
            // 2028.
            all << SeriesOracle::instances(s, kLast.addDays(1));
        }
        int alerts = 0;
        // The days have to run forward without a jump back, since every answer is written to the
        // database and decides what the following days still owe.
        for (QDate day = kFirst; day <= kLast; day = day.addDays(1)) {
            const QStringList expected = expectedAlertsOn(all, day);
            QCOMPARE(dueOn(db, day), expected);
            if (expected.isEmpty())
                continue;
            alerts += expected.size();
            // With the last second of the day as the limit, all alerts of that day land on one
            // list, so its length can be compared with the expected number.
            db.manager->getEvtListShowingInListAlertFromDBWhenAlert(day, QTime(23, 59, 59));
            QCOMPARE(db.manager->getCntOfEvtListShowingInListAlert(), expected.size());
            // -1 means the whole list, while an index from 0 picks a single entry. It has to be
            // set before the answer, which acts on whatever is selected at that moment.
            db.manager->setIndexOfRemindAgainOperInListAlert(-1);
            db.manager->setEvtTriggeredInDBByOper(day);
            QVERIFY2(dueOn(db, day).isEmpty(), qPrintable(day.toString(Qt::ISODate)));
        }
        // Guards against an empty success: if the reference gave no alerts at all, each day would
        // compare two empty lists and pass.
        QVERIFY(alerts > 0);
    }

    void deviceFollowsTheReference_data() { referenceDayByDay_data(); }

    // A year on the device with the pages' real alert cycle: the timer is
    // armed for each of the reference's alerts in turn, fires, lists them
    // on time, and the answer serves them.
    void deviceFollowsTheReference()
    {
        QFETCH(SeriesList, list);
        TestDb db;
        LogCapture quiet(LogCapture::DropLibraryLines);
        // The map keeps the alert times in order and gathers alerts of the same moment under one
        // key, since the device is expected to show those together in a single alert.
        QMap<QDateTime, QStringList> expected;
        for (const Series &s : list) {
            QVERIFY(store(db, s) > 0);
            // Instances are taken a little past the year so that an event early in January with
            // its alert in December is not lost. The filter then goes by the alert: from 00:01, as
            // the device starts at 00:00, up to the end of 2024.
            for (const Instance &i : SeriesOracle::instances(s, QDate(2025, 1, 2)))
                if (i.alert >= at(2024, 1, 1, 0, 1) && i.alert.date() <= QDate(2024, 12, 31))
                    expected[i.alert] << i.title + QLatin1Char(' ') + i.alert.toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                                             + QStringLiteral(" on time | ") + startLine(i);
        }
        // Created once the series are stored, so the device starts from the finished database and
        // not from an empty one.
        AlertCycleDevice device(at(2024, 1, 1, 0, 0));
        QVERIFY2(device.error.isEmpty(), qPrintable(device.error));
        int fired = 0;
        // Each pass either moves the device on by one day or answers the earliest outstanding
        // alert. The loop ends when each expected alert has been shown, and a check fails if the
        // device gets to an alert's day without arming it.
        while (!expected.isEmpty()) {
            const QDateTime next = expected.firstKey();
            const QDateTime armed = device.timer().getAlertDateTime();
            if (!armed.isValid() || armed > next) {
                // Nothing armed before it: the cycle arms again at the new day.
                QVERIFY2(!armed.isValid() || armed.date() > next.date() || armed > next,
                         qPrintable(armed.toString(Qt::ISODate)));
                // Having nothing armed in time is fine only while the alert lies on a later day.
                // Once its day has begun the timer must hold it, and this line also keeps the loop
                // from running past it for ever.
                QVERIFY2(CClock::today() < next.date(), qPrintable(next.toString(Qt::ISODate)));
                // Ten seconds past midnight, so the change of day has taken place and the cycle
                // has had the chance to arm for the new day.
                device.runTo(QDateTime(CClock::today().addDays(1), QTime(0, 0, 10)));
                continue;
            }
            QCOMPARE(armed, next);
            device.runTo(armed);
            // Exactly one more than before: running up to the armed time must not set off a second
            // alert, nor skip this one.
            QCOMPARE(device.alertCount(), ++fired);
            QStringList shown = device.listed();
            // The start line can be read for the selected entry only, so each index is selected in
            // turn. This has to come before the sort below, as k is the position in the store's
            // own list.
            for (int k = 0; k < shown.size(); ++k) {
                device.store().setIndexOfRemindAgainOperInListAlert(k);
                shown[k] += QStringLiteral(" | ") + device.store().getAlertStartDateTimeFromEvtListShowingInListAlert();
            }
            // Taking the entry out of the map is what moves the loop on to the next alert time.
            QStringList wanted = expected.take(next);
            std::sort(shown.begin(), shown.end());
            std::sort(wanted.begin(), wanted.end());
            QCOMPARE(shown, wanted);
            // Answers the whole list. Without it the alerts shown would stay open and the timer
            // would not move on to the next expected one.
            device.acknowledge(-1);
        }
        QVERIFY(fired > 0);
    }

    // A snooze of a moved occurrence comes back on its new day, and its
    // acknowledge serves it; the original day stays quiet.
    void snoozeOfAMovedOccurrence()
    {
        TestDb db;
        Series weekly = spread().first();
        QVERIFY(store(db, weekly) > 0);
        // The rule gives Monday the 22nd, but that occurrence now lives on the 24th, so its old
        // day must not alert.
        QVERIFY(dueOn(db, QDate(2024, 1, 22)).isEmpty());
        CClock::setNow(at(2024, 1, 24, 14, 45));
        // One second after the due time of 14:45, so the alert counts as reached.
        db.manager->getEvtListShowingInListAlertFromDBWhenAlert(QDate(2024, 1, 24), QTime(14, 45, 1));
        QCOMPARE(db.manager->getCntOfEvtListShowingInListAlert(), 1);
        db.manager->setIndexOfRemindAgainOperInListAlert(0);
        // The ten minutes count from the clock, which stands at 14:45:00, and give 14:55:00 in the
        // next line. The start of the event stays at 15:00.
        db.manager->setEvtRemindAgainInDBByOper(10);
        QCOMPARE(dueOn(db, QDate(2024, 1, 24)), QStringList{"weekly moved@2024-01-24T14:55:00 2024-01-24T15:00"});
        CClock::setNow(at(2024, 1, 24, 14, 56));
        db.manager->getEvtListShowingInListAlertFromDBWhenAlert(QDate(2024, 1, 24), QTime(14, 55, 1));
        QCOMPARE(db.manager->getCntOfEvtListShowingInListAlert(), 1);
        QCOMPARE(qobject_cast<CEvent *>(db.manager->getEvtListShowingInListAlertFromDBWhenAlert(
                                            QDate(2024, 1, 24), QTime(14, 55, 1)).first())
                     ->getStartDateOfRepeatEvt(),
                 QDate(2024, 1, 24));
        db.manager->setIndexOfRemindAgainOperInListAlert(-1);
        db.manager->setEvtTriggeredInDBByOper(QDate(2024, 1, 24));
        QVERIFY(dueOn(db, QDate(2024, 1, 24)).isEmpty());
        // Snoozing and serving the moved occurrence must leave the rest of the series as it was,
        // so the following Monday alerts at its regular time.
        QCOMPARE(dueOn(db, QDate(2024, 1, 29)), QStringList{"weekly@2024-01-29T09:55:00 2024-01-29T10:00"});
    }

    // The walk of 07-10 moved to the morning of 07-11: two alerts that day,
    // each answered on its own, each still standing after a restart; the
    // served alert kept beside the series, and a file without it (written
    // by an earlier version) reads the whole day as served, as before.
    void twoOccurrencesOnOneDay()
    {
        TestDb db;
        const SeriesList all = spread();
        // Looked up by title, since the walk has no fixed place in the list. The copy stays valid
        // on its own, but the dereference relies on spread() still holding a series of that name.
        const Series walk = *std::find_if(all.begin(), all.end(), [](const Series &s) { return s.title == "walk"; });
        const int id = store(db, walk);
        QVERIFY(id > 0);
        const QDate day(2024, 7, 11);
        const QString early = QStringLiteral("walk early@2024-07-11T06:55:00 2024-07-11T07:00");
        const QString evening = QStringLiteral("walk@2024-07-11T18:25:00 2024-07-11T18:30");
        // Both helpers sort by text, and a space sorts before the at sign. That is why "walk
        // early" precedes "walk" here; it says nothing about the times.
        QCOMPARE(dueOn(db, day), (QStringList{early, evening}));
        QCOMPARE(listedOn(db, day), (QStringList{"walk early@2024-07-11", "walk@2024-07-11"}));

        // At 20:00 on the 10th the evening walk of that day would be over, but it was moved, so
        // the next alert is the early one of the following morning.
        CClock::setNow(at(2024, 7, 10, 20, 0));
        QCOMPARE(db.manager->getNextAlertDateTime(), at(2024, 7, 11, 6, 55));
        CClock::setNow(QDateTime(day, QTime(6, 55, 2)));
        // The limit is 06:55:01, so the evening alert of 18:25 is not on the list yet and the
        // answer below can affect the morning one alone.
        db.manager->getEvtListShowingInListAlertFromDBWhenAlert(day, QTime(6, 55, 1));
        QCOMPARE(db.manager->getCntOfEvtListShowingInListAlert(), 1);
        db.manager->setIndexOfRemindAgainOperInListAlert(0);
        QCOMPARE(db.manager->getAlertTitleFromEvtListShowingInListAlert(), QStringLiteral("walk early"));
        QCOMPARE(db.manager->getAlertStartDateTimeFromEvtListShowingInListAlert(),
                 QStringLiteral("11.07.2024  07:00 - 08:00 AM"));
        // Snoozed, then answered: the evening one is still to come.
        db.manager->setEvtRemindAgainInDBByOper(10);
        // The snooze counts from the clock at 06:55:02, hence the two seconds in 07:05:02. While
        // it is pending the due list holds the snoozed occurrence alone; the evening one shows
        // again once this one is answered.
        QCOMPARE(dueOn(db, day), QStringList{"walk early@2024-07-11T07:05:02 2024-07-11T07:00"});
        CClock::setNow(QDateTime(day, QTime(7, 5, 3)));
        db.manager->getEvtListShowingInListAlertFromDBWhenAlert(day, QTime(7, 5, 3));
        QCOMPARE(db.manager->getCntOfEvtListShowingInListAlert(), 1);
        db.manager->setIndexOfRemindAgainOperInListAlert(-1);
        db.manager->setEvtTriggeredInDBByOper(day);
        QCOMPARE(dueOn(db, day), QStringList{evening});
        QCOMPARE(db.manager->getNextAlertDateTime(), at(2024, 7, 11, 18, 25));
        {
            // A second manager on the same database starts without anything the first one holds in
            // memory, so these answers come from what was written. At 07:05:03 nothing is owed:
            // the morning alert is served and the evening one lies ahead.
            CEvtManage restarted;
            QVERIFY(restarted.creatEvtTableIfNoHave());
            QCOMPARE(restarted.getNextAlertDateTime(), at(2024, 7, 11, 18, 25));
            QCOMPARE(restarted.catchUpMissedReminders(), 0);
        }
        // Booted after it: the evening alert is owed, the morning one not.
        CClock::setNow(at(2024, 7, 11, 18, 40));
        {
            CEvtManage restarted;
            QVERIFY(restarted.creatEvtTableIfNoHave());
            // Exactly one: the 18:25 alert has passed without an answer, while the morning one was
            // served before the restart and must not come back.
            QCOMPARE(restarted.catchUpMissedReminders(), 1);
            restarted.setIndexOfRemindAgainOperInListAlert(0);
            QCOMPARE(restarted.getAlertTitleFromEvtListShowingInListAlert(), QStringLiteral("walk"));
            restarted.setIndexOfRemindAgainOperInListAlert(-1);
            restarted.setEvtTriggeredInDBByOper(day);
        }
        QVERIFY(dueOn(db, day).isEmpty());
        QCOMPARE(dueOn(db, day.addDays(1)), QStringList{"walk@2024-07-12T18:25:00 2024-07-12T18:30"});

        // Both on the list in the evening: the morning one snoozed, the
        // evening one answered; the snooze still comes, for its own.
        db.exec(QStringLiteral("update evtListTable set triggeredDate = '20240711' where id = %1;").arg(id));
        // Takes away the record of the alerts served one by one. Together with setting the served
        // day back to the 10th in the next line, both alerts of the 11th are open again.
        db.exec(QStringLiteral("delete from evtSeriesTable where change = 'served';"));
        db.exec(QStringLiteral("update evtListTable set triggeredDate = '20240710' where id = %1;").arg(id));
        CClock::setNow(QDateTime(day, QTime(18, 26)));
        // By 18:25 both alerts are due and unanswered, so the list holds two entries, the morning
        // one first.
        db.manager->getEvtListShowingInListAlertFromDBWhenAlert(day, QTime(18, 25, 1));
        QCOMPARE(db.manager->getCntOfEvtListShowingInListAlert(), 2);
        db.manager->setIndexOfRemindAgainOperInListAlert(0);
        QCOMPARE(db.manager->getAlertTitleFromEvtListShowingInListAlert(), QStringLiteral("walk early"));
        db.manager->setEvtRemindAgainInDBByOper(10);
        // Snoozing took the first entry off the list, so the evening walk has moved up to index 0.
        // The title check below confirms that before the answer is given.
        db.manager->setIndexOfRemindAgainOperInListAlert(0);
        QCOMPARE(db.manager->getAlertTitleFromEvtListShowingInListAlert(), QStringLiteral("walk"));
        db.manager->setEvtTriggeredInDBByOper(day);
        // Snoozed at 18:26 for ten minutes, so it is due at 18:36 and still carries its own start
        // of 07:00. Answering the evening walk of the same series must not cancel it.
        QCOMPARE(dueOn(db, day), QStringList{"walk early@2024-07-11T18:36:00 2024-07-11T07:00"});
        CClock::setNow(QDateTime(day, QTime(18, 36, 2)));
        db.manager->getEvtListShowingInListAlertFromDBWhenAlert(day, QTime(18, 36, 1));
        db.manager->setIndexOfRemindAgainOperInListAlert(-1);
        db.manager->setEvtTriggeredInDBByOper(day);
        QVERIFY(dueOn(db, day).isEmpty());
        QCOMPARE(dueOn(db, day.addDays(1)), QStringList{"walk@2024-07-12T18:25:00 2024-07-12T18:30"});

        // As an earlier version leaves the file: the served day alone.
        db.exec(QStringLiteral("update evtListTable set triggeredDate = '20240711' where id = %1;").arg(id));
        db.exec(QStringLiteral("delete from evtSeriesTable where change = 'served';"));
        QVERIFY(dueOn(db, day).isEmpty());
        // With the served day set back by one, and no record of single alerts, both occurrences of
        // the 11th are due again. The stored day alone decided the empty list above.
        db.exec(QStringLiteral("update evtListTable set triggeredDate = '20240710' where id = %1;").arg(id));
        QCOMPARE(dueOn(db, day), (QStringList{early, evening}));
    }

    // Catch-up owes a moved occurrence on its new day only, and the next
    // alert skips the skipped one and stops at the end.
    void catchUpAndNextAlert()
    {
        TestDb db;
        Series weekly = spread().first();
        QVERIFY(store(db, weekly) > 0);
        Series pills = spread().at(1);
        QVERIFY(store(db, pills) > 0);

        // Half an hour after the time the rule gives for this Monday. The occurrence has moved to
        // Wednesday, so there is nothing to catch up on.
        CClock::setNow(at(2024, 1, 22, 10, 30));
        QCOMPARE(db.manager->catchUpMissedReminders(), 0);
        // The next alert is looked for today and tomorrow.
        QCOMPARE(db.manager->getNextAlertDateTime(), QDateTime());
        // One day later the alert of the 24th is within reach of the search, so the same call that
        // found nothing on the 22nd now finds it.
        CClock::setNow(at(2024, 1, 23, 10, 30));
        QCOMPARE(db.manager->getNextAlertDateTime(), at(2024, 1, 24, 14, 45));
        // The moved event began at 15:00 and its alert of 14:45 went unanswered, so it is owed
        // once, with its own due time and not that of the rule.
        CClock::setNow(at(2024, 1, 24, 15, 20));
        QCOMPARE(db.manager->catchUpMissedReminders(), 1);
        QCOMPARE(db.manager->getAlertDueDateTimeBy(0), at(2024, 1, 24, 14, 45));
        db.manager->setIndexOfRemindAgainOperInListAlert(-1);
        db.manager->setEvtTriggeredInDBByOper(QDate(2024, 1, 24));
        CClock::setNow(at(2024, 1, 28, 10, 0));
        QCOMPARE(db.manager->getNextAlertDateTime(), at(2024, 1, 29, 9, 55));
        // 11 March is a Monday. Once the pill alert of 07:55 is answered, the next alert is that
        // of the weekly series, the same day at 09:55.
        CClock::setNow(at(2024, 3, 11, 9, 0));
        db.manager->catchUpMissedReminders();
        db.manager->setIndexOfRemindAgainOperInListAlert(-1);
        db.manager->setEvtTriggeredInDBByOper(QDate(2024, 3, 11));
        // The 12th is skipped, the 13th comes.
        QCOMPARE(db.manager->getNextAlertDateTime(), at(2024, 3, 11, 9, 55));
        // The last pill alert was at 07:55 on this Tuesday, and the weekly series comes next on
        // the 25th. Neither today nor tomorrow holds an alert, so the result below is a null date.
        CClock::setNow(at(2024, 3, 19, 9, 0));
        db.manager->catchUpMissedReminders();
        db.manager->setIndexOfRemindAgainOperInListAlert(-1);
        db.manager->setEvtTriggeredInDBByOper(QDate(2024, 3, 19));
        // The tenth pill was this morning: none tomorrow.
        QCOMPARE(db.manager->getNextAlertDateTime(), QDateTime());
    }

    // 此次及以后: the series ends the day before and the changed copy is a
    // row of its own with the occurrences the count leaves.
    void thisAndFollowing()
    {
        // Ten pills from 10 March are split at the 14th: four stay with the first row, the 10th to
        // the 13th, and six go to the new one, the 14th to the 19th.
        TestDb db;
        Series pills = series(QStringLiteral("pills"), 1, at(2024, 3, 10, 8), at(2024, 3, 10, 8, 10));
        pills.count = 10;
        const int id = store(db, pills);
        auto stored = storedEvent(db, id);
        CEvent changed;
        fill(changed, QStringLiteral("pills at nine"), 1, at(2024, 3, 14, 9), at(2024, 3, 14, 9, 10), 5);
        // The spy has to exist before the call, as it records only what is emitted from then on.
        // The split touches two events but must announce itself once.
        QSignalSpy changes(db.manager.get(), &CEvtManage::evtDBChanged);
        QVERIFY(db.seriesEdits->changeFollowing(stored.get(), QDate(2024, 3, 14), &changed));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(db.count(), 2);
        QCOMPARE(listedOn(db, QDate(2024, 3, 13)), QStringList{"pills@2024-03-13"});
        QCOMPARE(listedOn(db, QDate(2024, 3, 14)), QStringList{"pills at nine@2024-03-14"});
        QCOMPARE(listedOn(db, QDate(2024, 3, 19)), QStringList{"pills at nine@2024-03-19"});
        // The form gave no end of its own, so the empty 20th shows that the new row received the
        // six occurrences that were left and not a fresh ten.
        QVERIFY(listedOn(db, QDate(2024, 3, 20)).isEmpty());

        // Deleting from an occurrence on: none from there.
        auto second = storedEvent(db, lastId(db));
        QVERIFY(db.seriesEdits->deleteFollowing(second.get(), QDate(2024, 3, 17)));
        QCOMPARE(listedOn(db, QDate(2024, 3, 16)), QStringList{"pills at nine@2024-03-16"});
        QVERIFY(listedOn(db, QDate(2024, 3, 17)).isEmpty());
        // From the first occurrence: the whole series.
        auto first = storedEvent(db, id);
        // Cutting at the first occurrence would leave a series without any, so the event row
        // itself goes. The row made by the split stays, which is the one still counted below.
        QVERIFY(db.seriesEdits->deleteFollowing(first.get(), QDate(2024, 3, 10)));
        QCOMPARE(db.count(), 1);
    }

    // 整个系列 from an occurrence as the event page saves it: the form
    // shows the occurrence's own start (getReallyStartDateTimeOfEvt) and
    // length, the person changes a field, and only that field reaches the
    // series. Weekly 周会 on Fridays from 15 March 09:30, lead 15; the one
    // of 22 March moved to 10:00. Expected days read off the calendar.
    void wholeSeriesFromAnOccurrence_data()
    {
        QTest::addColumn<QDate>("openedOn");
        QTest::addColumn<QString>("title");
        // Days added to the date the form shows, as if the person had picked another day; 0 keeps
        // it.
        QTest::addColumn<int>("dayShift");
        QTest::addColumn<QTime>("time"); // null: as shown
        // The entries in the order of the days, each with its real start, so both a wrong time and
        // a wrong day show up.
        QTest::addColumn<QStringList>("listed");

        QTest::newRow("title, from the moved one")
            << QDate(2024, 3, 22) << QStringLiteral("例会") << 0 << QTime()
            << QStringList{"例会@2024-03-15 09:30", "周会@2024-03-22 10:00", "例会@2024-03-29 09:30", "例会@2024-04-05 09:30"};
        // The form shows 10:00, the time of the moved occurrence, while the series runs at 09:30.
        // Saving without a change must not carry that 10:00 over to the other Fridays.
        QTest::newRow("nothing changed, from the moved one")
            << QDate(2024, 3, 22) << QStringLiteral("周会") << 0 << QTime()
            << QStringList{"周会@2024-03-15 09:30", "周会@2024-03-22 10:00", "周会@2024-03-29 09:30", "周会@2024-04-05 09:30"};
        // A new time reaches the Fridays that follow the rule, and the occurrence changed on its
        // own keeps its 10:00.
        QTest::newRow("time, from a regular one")
            << QDate(2024, 3, 29) << QStringLiteral("周会") << 0 << QTime(11, 0)
            << QStringList{"周会@2024-03-15 11:00", "周会@2024-03-22 10:00", "周会@2024-03-29 11:00", "周会@2024-04-05 11:00"};
        // Saturdays from the 16th: the Friday moved on the 22nd is no
        // occurrence of the new rule and goes, as RFC 5545 reads it.
        QTest::newRow("a day later, from a regular one")
            << QDate(2024, 3, 29) << QStringLiteral("周会") << 1 << QTime()
            << QStringList{"周会@2024-03-16 09:30", "周会@2024-03-23 09:30", "周会@2024-03-30 09:30", "周会@2024-04-06 09:30"};
    }

    void wholeSeriesFromAnOccurrence()
    {
        QFETCH(QDate, openedOn);
        QFETCH(QString, title);
        QFETCH(int, dayShift);
        QFETCH(QTime, time);
        QFETCH(QStringList, listed);
        TestDb db;
        Series weekly = series(QStringLiteral("周会"), 2, at(2024, 3, 15, 9, 30), at(2024, 3, 15, 10, 30), 15);
        weekly.overrides.insert(QDate(2024, 3, 22), moved(QStringLiteral("周会"), at(2024, 3, 22, 10), at(2024, 3, 22, 11), 15));
        QVERIFY(store(db, weekly) > 0);

        // The database holds one event, so the day's list has a single entry and the loop ends on
        // it. The check below catches a day without any.
        CEvent *entry = nullptr;
        for (QObject *o : db.manager->GetEvtListOfSelectedDateFromDB(openedOn))
            entry = qobject_cast<CEvent *>(o);
        QVERIFY(entry);
        const QDateTime shown = entry->getReallyStartDateTimeOfEvt();
        // The length comes from the entry itself and is added to the new start, so shifting the
        // day or the time keeps the hour between start and end.
        const qint64 length = entry->getStartDateTime().secsTo(entry->getEndDateTime());
        QCOMPARE(shown.date(), openedOn);
        // An invalid QTime in the row stands for an untouched time field. The row "time, from a
        // regular one" gives 11:00 on 29 March, the others keep the time shown.
        const QDateTime start(shown.date().addDays(dayShift), time.isValid() ? time : shown.time());
        CEvent form;
        fill(form, title, 2, start, start.addSecs(length), 15);
        form.setEvtContent(entry->getEvtContent());
        // The form passes on the end it was opened with, so the save does not look like a change
        // of the end.
        form.setRepeatEnd(entry->getRepeatUntil(), entry->getRepeatCount());
        QSignalSpy changes(db.manager.get(), &CEvtManage::evtDBChanged);
        // Takes the day the rule gives for the entry, not the day it is shown on. For a moved
        // occurrence the two can differ, and the series is to be addressed by the former.
        QVERIFY(db.seriesEdits->changeSeries(entry, entry->getOriginalOccurrence(), &form));
        QCOMPARE(changes.count(), 1);

        QStringList got;
        // Starts one day before the first Friday and ends on the Saturday after the last, so the
        // row with the shift by one day fits in as well and an entry left on an old day would
        // show.
        for (QDate d(2024, 3, 14); d <= QDate(2024, 4, 6); d = d.addDays(1)) {
            for (QObject *o : db.manager->GetEvtListOfSelectedDateFromDB(d)) {
                auto *e = qobject_cast<CEvent *>(o);
                got << e->getEvtTitle() + QLatin1Char('@')
                           + e->getReallyStartDateTimeOfEvt().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
            }
        }
        QCOMPARE(got, listed);
    }

    // 此次及以后 at 12 April, then 整个系列 from 5 April: the first part
    // keeps its end, and 12 and 19 April hold one 周会 each.
    void wholeSeriesAfterASplit()
    {
        TestDb db;
        const int id = store(db, series(QStringLiteral("周会"), 2, at(2024, 3, 15, 9, 30), at(2024, 3, 15, 10, 30), 15));
        auto stored = storedEvent(db, id);
        CEvent following;
        fill(following, QStringLiteral("周会"), 2, at(2024, 4, 12, 9, 30), at(2024, 4, 12, 10, 30), 15);
        QVERIFY(db.seriesEdits->changeFollowing(stored.get(), QDate(2024, 4, 12), &following));

        CEvent *entry = qobject_cast<CEvent *>(db.manager->GetEvtListOfSelectedDateFromDB(QDate(2024, 4, 5)).first());
        // The split at 12 April is stored as an end on the day before, which is the date the entry
        // hands to the form.
        QCOMPARE(entry->getRepeatUntil(), QDate(2024, 4, 11));
        CEvent form;
        const QDateTime shown = entry->getReallyStartDateTimeOfEvt();
        fill(form, QStringLiteral("周会 · 上半"), 2, shown, shown.addSecs(3600), 15);
        form.setRepeatEnd(entry->getRepeatUntil(), entry->getRepeatCount());
        QVERIFY(db.seriesEdits->changeSeries(entry, entry->getOriginalOccurrence(), &form));
        // The new title covers the first part, from 15 March to 5 April. From the 12th on the
        // entries belong to the second row and keep the old one; a lost end would show as two
        // entries there.
        QCOMPARE(listedOn(db, QDate(2024, 3, 15)), QStringList{"周会 · 上半@2024-03-15"});
        QCOMPARE(listedOn(db, QDate(2024, 4, 5)), QStringList{"周会 · 上半@2024-04-05"});
        QCOMPARE(listedOn(db, QDate(2024, 4, 12)), QStringList{"周会@2024-04-12"});
        QCOMPARE(listedOn(db, QDate(2024, 4, 19)), QStringList{"周会@2024-04-19"});
        // Without an end of its own the form leaves the series' end as stored.
        entry = qobject_cast<CEvent *>(db.manager->GetEvtListOfSelectedDateFromDB(QDate(2024, 4, 5)).first());
        CEvent bare;
        fill(bare, QStringLiteral("周会 · 上半"), 2, shown, shown.addSecs(3600), 15);
        QVERIFY(db.seriesEdits->changeSeries(entry, entry->getOriginalOccurrence(), &bare));
        QCOMPARE(listedOn(db, QDate(2024, 4, 12)), QStringList{"周会@2024-04-12"});
        // Bad input changes nothing.
        entry = qobject_cast<CEvent *>(db.manager->GetEvtListOfSelectedDateFromDB(QDate(2024, 4, 5)).first());
        // 6 April 2024 is a Saturday and no occurrence of the Friday rule. The two lines below
        // pass no form and no event; each of the three must be refused by its return value.
        QVERIFY(!db.seriesEdits->changeSeries(entry, QDate(2024, 4, 6), &form));
        QVERIFY(!db.seriesEdits->changeSeries(entry, QDate(2024, 4, 5), nullptr));
        QVERIFY(!db.seriesEdits->changeSeries(nullptr, QDate(2024, 4, 5), &form));
    }

    // 删除 · 仅此次 of an occurrence moved to a day the rule does not give
    // (Friday 22 March to Wednesday 20 March): the entry of its new day
    // names its original, and skipping that takes it from both days.
    void skipAMovedOccurrence()
    {
        TestDb db;
        Series weekly = series(QStringLiteral("周会"), 2, at(2024, 3, 15, 9, 30), at(2024, 3, 15, 10, 30), 15);
        weekly.overrides.insert(QDate(2024, 3, 22), moved(QStringLiteral("周会 · 提前"), at(2024, 3, 20, 14), at(2024, 3, 20, 15), 15));
        QVERIFY(store(db, weekly) > 0);
        QCOMPARE(listedOn(db, QDate(2024, 3, 20)), QStringList{"周会 · 提前@2024-03-20"});
        auto *entry = qobject_cast<CEvent *>(db.manager->GetEvtListOfSelectedDateFromDB(QDate(2024, 3, 20)).first());
        // The list is asked for the 20th, but the occurrence belongs to the 22nd in the rule. A
        // skip recorded for the 20th would match nothing.
        QCOMPARE(entry->getOriginalOccurrence(), QDate(2024, 3, 22));
        QVERIFY(db.seriesEdits->skipOccurrence(entry, entry->getOriginalOccurrence()));
        // Skipping replaces the change: the new day loses its entry, and the old one must not get
        // the regular occurrence back.
        QVERIFY(listedOn(db, QDate(2024, 3, 20)).isEmpty());
        QVERIFY(listedOn(db, QDate(2024, 3, 22)).isEmpty());
        QVERIFY(dueOn(db, QDate(2024, 3, 20)).isEmpty());
        QCOMPARE(listedOn(db, QDate(2024, 3, 29)), QStringList{"周会@2024-03-29"});
        // The marks of the month grid come from another call, asked here for a single day, and
        // must forget the moved occurrence too.
        QVERIFY(!CEvtManageAccess::datesHaveEvt(*db.manager, QDate(2024, 3, 20), 1).testBit(0));
    }

    void refusesWhatIsNoOccurrence()
    {
        TestDb db;
        Series weekly = series(QStringLiteral("weekly"), 2, at(2024, 1, 1, 10), at(2024, 1, 1, 11));
        // The last Monday up to 1 February is 29 January, so 5 February would fit the weekday but
        // lies beyond the end.
        weekly.until = QDate(2024, 2, 1);
        auto stored = storedEvent(db, store(db, weekly));
        QSignalSpy changes(db.manager.get(), &CEvtManage::evtDBChanged);
        QVERIFY(!db.seriesEdits->skipOccurrence(stored.get(), QDate(2024, 1, 2)));  // a Tuesday
        QVERIFY(!db.seriesEdits->skipOccurrence(stored.get(), QDate(2024, 2, 5)));  // past the end
        QVERIFY(!db.seriesEdits->skipOccurrence(nullptr, QDate(2024, 1, 8)));
        QVERIFY(!db.seriesEdits->changeOccurrence(stored.get(), QDate(2024, 1, 8), nullptr));
        // A one-time event has no occurrences to skip, not even on its own start day.
        CEvent once;
        fill(once, QStringLiteral("once"), 0, at(2024, 1, 1, 10), at(2024, 1, 1, 11), 5);
        QVERIFY(db.manager->addEvtInToDB(&once));
        QVERIFY(!db.seriesEdits->skipOccurrence(storedEvent(db, lastId(db)).get(), QDate(2024, 1, 1)));
        // The one signal is that of adding the one-time event. None of the five refused calls may
        // announce a change.
        QCOMPARE(changes.count(), 1);
        // The row of kind 'series' holds the end of the weekly event and is meant to be there, so
        // it is left out. Any other row would be a trace of a refused call.
        QCOMPARE(db.query(QStringLiteral("select count(*) from evtSeriesTable where change <> 'series';")).first().first(),
                 QStringLiteral("0"));
    }

    // All day: 00:00..23:59 in the event row (what an earlier version
    // reads), the mark beside it, first in the day list, alert at 09:00.
    void allDay()
    {
        TestDb db;
        CEvent timed;
        fill(timed, QStringLiteral("early meeting"), 0, at(2024, 3, 15, 0, 0), at(2024, 3, 15, 1), 5);
        QVERIFY(db.manager->addEvtInToDB(&timed));
        // Set up by hand and not through fill, which derives the alert from a lead before the
        // start. Here it is a fixed time, 09:00 on the day before.
        CEvent evt;
        evt.setEvtTitle(QStringLiteral("birthday"));
        evt.setRepeatSet(4);
        evt.setStartDateTime(at(2024, 3, 15, 0, 0));
        evt.setEndDateTime(QDateTime(QDate(2024, 3, 15), QTime(23, 59)));
        evt.setRemindDateTime(at(2024, 3, 14, 9, 0));
        evt.setRemindAgainDateTime(evt.getRemindDateTime());
        evt.setAllDay(true);
        QVERIFY(db.manager->addEvtInToDB(&evt));
        const int id = lastId(db);
        const auto row = db.query(QStringLiteral("select startDate, startTime, endDate, endTime, remindDate, remindTime "
                                                 "from evtListTable where id = %1;").arg(id));
        QCOMPARE(row.first(), (QStringList{"20240315", "000000", "20240315", "235900", "20240314", "090000"}));
        // Asked a year later, where the one-time meeting is gone and the yearly birthday remains,
        // so the list has exactly one entry and its mark can be read from that.
        const QList<QObject *> list = db.manager->GetEvtListOfSelectedDateFromDB(QDate(2025, 3, 15));
        QCOMPARE(list.size(), 1);
        QVERIFY(qobject_cast<CEvent *>(list.first())->getIsAllDay());
        QCOMPARE(dueOn(db, QDate(2025, 3, 14)), QStringList{"birthday@2025-03-14T09:00:00 2025-03-15T00:00"});
        // An earlier version's decoder: a plain yearly event of the whole day.
        db.exec(QStringLiteral("drop table evtSeriesTable;"));
        // Opening lays the table again, but empty. The event is still found from its own row and
        // has merely lost the all-day mark, which lived in the dropped table.
        CEvtManage older;
        QVERIFY(older.creatEvtTableIfNoHave());
        const QList<QObject *> plain = older.GetEvtListOfSelectedDateFromDB(QDate(2025, 3, 15));
        QCOMPARE(plain.size(), 1);
        QVERIFY(!qobject_cast<CEvent *>(plain.first())->getIsAllDay());
    }

    // A file written without the second table opens, gains it, and every
    // answer is what it was.
    void oldFileGainsTheTable()
    {
        TestDb db;
        db.insertEvent(QStringLiteral("weekly"), 2, QStringLiteral("20240101"));
        db.insertEvent(QStringLiteral("once"), 0, QStringLiteral("20240315"));
        db.insertEvent(QStringLiteral("lunar"), 5, QStringLiteral("20240210"));
        // Boils the answers down to text, one line per day with the titles, a plus or minus for
        // has-event and the number of alerts due, followed by the marks of the grid. Two managers
        // that answer alike give equal lists.
        auto answers = [](CEvtManage &m) {
            QStringList out;
            for (QDate d(2024, 1, 1); d <= QDate(2024, 6, 30); d = d.addDays(1)) {
                out << d.toString(Qt::ISODate) + titlesOf(m.GetEvtListOfSelectedDateFromDB(d)).join(QLatin1Char(','))
                           + (m.isDateHasEvt(d) ? QStringLiteral("+") : QStringLiteral("-"))
                           + QString::number(m.getNeedRemindEvtListFromDBOfCurDate(d).size());
            }
            // 25 February 2024 is the Sunday on which the grid for March begins.
            const QBitArray marks = CEvtManageAccess::datesHaveEvt(m, QDate(2024, 2, 25), 42);
            for (int i = 0; i < marks.size(); ++i)
                out << QString::number(marks.testBit(i));
            return out;
        };
        const QStringList before = answers(*db.manager);
        const auto rows = db.query(QStringLiteral("select * from evtListTable order by id;"));
        // Turns the file into one without the second table: both the trigger and the table have to
        // go, as the names queried after opening are expected to come back together.
        QVERIFY(db.exec(QStringLiteral("drop trigger evtSeriesFollowsEvt; drop table evtSeriesTable;")));
        QVERIFY(db.openManager());
        QCOMPARE(db.firstCells(QStringLiteral("select name from sqlite_master where name like 'evtSeries%' order by name;")),
                 (QStringList{"evtSeriesFollowsEvt", "evtSeriesTable"}));
        QCOMPARE(answers(*db.manager), before);
        QCOMPARE(db.query(QStringLiteral("select * from evtListTable order by id;")), rows);
        // Opening again creates nothing more and keeps every row.
        const QStringList schema = db.firstCells(QStringLiteral("select sql from sqlite_master order by name;"));
        // Event 1 is the first one inserted above. The row needs an existing event, since opening
        // removes rows whose event is missing, and then its survival would prove nothing.
        QVERIFY(db.exec(QStringLiteral("insert into evtSeriesTable (evtId, occurrence, change) values (1, '20240108', 'skip');")));
        CEvtManage again;
        QVERIFY(again.creatEvtTableIfNoHave());
        QCOMPARE(db.firstCells(QStringLiteral("select sql from sqlite_master order by name;")), schema);
        QCOMPARE(db.firstCells(QStringLiteral("select occurrence from evtSeriesTable;")), QStringList{"20240108"});
    }

    // A file this version laid opens with no statement laying or probing
    // the second table; one it did not lay, or whose table or trigger went
    // by hand, is laid as an earlier file is.
    void reopenLaysOnlyWhatIsMissing_data()
    {
        QTest::addColumn<QString>("change");
        // Whether opening is expected to run the statements that create the table and its trigger.
        QTest::addColumn<bool>("lays");
        QTest::newRow("as laid") << QString() << false;
        // SQLite keeps user_version in the file itself and starts it at 0. The value 1, checked at
        // the end of the test, marks a file whose second table has been laid.
        QTest::newRow("earlier file, no mark") << "PRAGMA user_version = 0;" << true;
        QTest::newRow("table dropped by hand") << "drop table evtSeriesTable;" << true;
        QTest::newRow("trigger dropped by hand") << "drop trigger evtSeriesFollowsEvt;" << true;
        QTest::newRow("both dropped") << "drop trigger evtSeriesFollowsEvt; drop table evtSeriesTable;" << true;
    }

    void reopenLaysOnlyWhatIsMissing()
    {
        QFETCH(QString, change);
        QFETCH(bool, lays);
        TestDb db;
        const int id = db.insertEvent(QStringLiteral("weekly"), 2, QStringLiteral("20240101"), QStringLiteral("100000"));
        // Taken before anything is removed, so the comparison after opening shows that what was
        // laid again is the same, word for word, as what was there.
        const QStringList schema = db.firstCells(QStringLiteral("select sql from sqlite_master order by name;"));
        if (!change.isEmpty())
            QVERIFY(db.exec(change));
        QStringList ran;
        {
            // The trace lives only for the opening, so neither the set-up above nor the queries
            // below end up among the recorded statements.
            StatementTrace trace;
            QVERIFY(db.openManager());
            // For the row "as laid" the test expects statements to be absent. A trace that is not
            // attached would record nothing and satisfy that for the wrong reason.
            QVERIFY(trace.attached());
            ran = trace.take();
        }
        const QString all = ran.join(QLatin1Char('\n'));
        QCOMPARE(all.contains(QLatin1String("create table if not exists evtSeriesTable")), lays);
        QCOMPARE(all.contains(QLatin1String("create trigger if not exists evtSeriesFollowsEvt")), lays);
        QCOMPARE(all.contains(QLatin1String("pragma_table_info")), lays);
        // The table test and the drop of rows left by a tool run every time.
        QVERIFY(all.contains(QLatin1String("sqlite_master where type='table'")));
        QVERIFY(all.contains(QLatin1String("delete from evtSeriesTable where evtId not in")));
        QCOMPARE(db.firstCells(QStringLiteral("select sql from sqlite_master order by name;")), schema);
        QCOMPARE(db.firstCells(QStringLiteral("PRAGMA user_version;")), QStringList{"1"});
        // What was laid again works: a skip is kept and goes with its event.
        SeriesChanges c;
        CEvtSeries s(CEvtManageAccess::connection(*db.manager));
        QVERIFY(s.addSkip(id, QDate(2024, 1, 8)));
        QVERIFY(s.changesOf(id, &c));
        QCOMPARE(c.skipped, QVector<QDate>{QDate(2024, 1, 8)});
        // Removing the event directly in SQL goes past the manager's own methods, so the empty
        // second table below shows that the trigger is at work.
        QVERIFY(db.exec(QStringLiteral("delete from evtListTable where id = %1;").arg(id)));
        QCOMPARE(db.firstCells(QStringLiteral("select count(*) from evtSeriesTable;")), QStringList{"0"});
    }

    // Every path that deletes an event deletes its rows in the same
    // statement; rows of a vanished event are never read.
    void rowsGoWithTheirEvent_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("page") << "page";
        QTest::newRow("delete all") << "delete all";
        QTest::newRow("upkeep by months") << "upkeep by months";
        QTest::newRow("upkeep by days") << "upkeep by days";
        QTest::newRow("capacity") << "capacity";
    }

    void rowsGoWithTheirEvent()
    {
        QFETCH(QString, path);
        TestDb db;
        CClock::setNow(at(2024, 6, 1, 12));
        CEvent evt;
        fill(evt, QStringLiteral("old day"), 0, at(2024, 1, 5, 0), QDateTime(QDate(2024, 1, 5), QTime(23, 59)), 5);
        // The all-day mark gives even a one-time event a row in the second table. Without it there
        // would be nothing to remove, and the check for one row below would fail.
        evt.setAllDay(true);
        QVERIFY(db.manager->addEvtInToDB(&evt));
        const int id = lastId(db);
        db.exec(QStringLiteral("update evtListTable set isOverdue = '1' where id = %1;").arg(id));
        auto rowsOf = [&] {
            return db.query(QStringLiteral("select count(*) from evtSeriesTable where evtId = %1;").arg(id)).first().first();
        };
        QCOMPARE(rowsOf(), QStringLiteral("1"));
        if (path == "page") {
            QVERIFY(db.manager->delEvtFromDB(storedEvent(db, id).get()));
        } else if (path == "delete all") {
            db.manager->delAllEvtInDB();
        } else if (path == "upkeep by months") {
            db.manager->DelSettingsOverDueEvent(1);
        } else if (path == "upkeep by days") {
            QVERIFY(db.manager->delEvtInDBDaysAgo(QDate(2024, 6, 1), 1));
        } else {
            // The event and 499 copies make 500 rows, the capacity. Adding one more forces the
            // clean-up, and the event of 5 January, long past on 1 June, has to make room.
            QVERIFY(db.insertCopies(TestDb::eventTexts(QStringLiteral("filler"), 1, QStringLiteral("20240101")), 499));
            CEvent more;
            fill(more, QStringLiteral("more"), 0, at(2024, 7, 1, 9), at(2024, 7, 1, 10), 5);
            QVERIFY(db.manager->addEvtInToDB(&more));
        }
        QCOMPARE(db.query(QStringLiteral("select count(*) from evtListTable where id = %1;").arg(id)).first().first(),
                 QStringLiteral("0"));
        QCOMPARE(rowsOf(), QStringLiteral("0"));
    }

    // A series that has ended is past: the capacity clean-up takes it before
    // any event still to come, and the upkeep as a past one-time event.
    void endedSeriesArePast_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("capacity") << "capacity";
        QTest::newRow("upkeep by months") << "upkeep by months";
        QTest::newRow("upkeep by days") << "upkeep by days";
    }

    void endedSeriesArePast()
    {
        QFETCH(QString, path);
        TestDb db;
        // On 1 June the pills ended in March, with the tenth on the 19th, and the weekly series on
        // 13 May, its last Monday before the until date. The upkeep must tell the older one from
        // the recent one.
        CClock::setNow(at(2024, 6, 1, 12));
        Series pills = series(QStringLiteral("pills"), 1, at(2024, 3, 10, 8), at(2024, 3, 10, 8, 10));
        pills.count = 10;
        const int ended = store(db, pills);
        Series weekly = series(QStringLiteral("weekly"), 2, at(2024, 1, 1, 10), at(2024, 1, 1, 11));
        weekly.until = QDate(2024, 5, 15);
        const int recent = store(db, weekly);
        // Queries afresh on each call, as it is used after the clean-up for both ids.
        auto exists = [&](int id) {
            return db.query(QStringLiteral("select count(*) from evtListTable where id = %1;").arg(id)).first().first()
                   == QStringLiteral("1");
        };
        if (path == "capacity") {
            // 498 copies and the two series fill the table to 500. One more event needs one place,
            // and the count below shows that a single row was removed, that of the series that
            // ended first.
            QVERIFY(db.insertCopies(TestDb::eventTexts(QStringLiteral("filler"), 1, QStringLiteral("20240101")), 498));
            CEvent more;
            fill(more, QStringLiteral("more"), 0, at(2024, 7, 1, 9), at(2024, 7, 1, 10), 5);
            QVERIFY(db.manager->addEvtInToDB(&more));
            QCOMPARE(db.count(), 500);
        } else if (path == "upkeep by months") {
            db.manager->DelSettingsOverDueEvent(1);
        } else {
            QVERIFY(db.manager->delEvtInDBDaysAgo(QDate(2024, 6, 1), 1));
        }
        QVERIFY(!exists(ended));
        QVERIFY(exists(recent));
        QCOMPARE(db.firstCells(QStringLiteral("select count(*) from evtSeriesTable where evtId = %1;").arg(ended)),
                 QStringList{"0"});
    }

    void orphansAreNeverRead()
    {
        TestDb db;
        // A tool deleted around the trigger.
        QVERIFY(db.exec(QStringLiteral("drop trigger evtSeriesFollowsEvt;")));
        Series weekly = series(QStringLiteral("weekly"), 2, at(2024, 1, 1, 10), at(2024, 1, 1, 11));
        weekly.exdates = {QDate(2024, 1, 8)};
        const int id = store(db, weekly);
        // With the trigger gone, the skip of 8 January and its row stay behind without an event.
        QVERIFY(db.exec(QStringLiteral("delete from evtListTable where id = %1;").arg(id)));
        SeriesChanges c;
        CEvtSeries s(CEvtManageAccess::connection(*db.manager));
        // An id without an event is no error: the call succeeds and gives empty changes, so both
        // the result and the content are checked.
        QVERIFY(s.changesOf(id, &c));
        QVERIFY(c.isEmpty());
        QHash<int, SeriesChanges> all;
        QVERIFY(s.readAll(&all));
        QVERIFY(all.isEmpty());
        // Ids are never handed out again, and opening drops the stale rows.
        const int next = db.insertEvent(QStringLiteral("new weekly"), 2, QStringLiteral("20240101"), QStringLiteral("100000"));
        // If the new event got the old id, it would inherit the stale skip and be missing on 8
        // January. The day list below checks that very day.
        QVERIFY(next > id);
        QCOMPARE(titlesOf(db.manager->GetEvtListOfSelectedDateFromDB(QDate(2024, 1, 8))), QStringList{"new weekly"});
        // Opening once more runs the clean-up of rows whose event is gone, which removes the one
        // left behind.
        QVERIFY(db.openManager());
        QCOMPARE(db.firstCells(QStringLiteral("select count(*) from evtSeriesTable;")), QStringList{"0"});
    }

    // A refused write of the second table: the change fails with its line,
    // nothing is half written, no signal.
    void refusedWrites_data()
    {
        // The kind of SQL statement on the second table that the test's trigger refuses. Each
        // change below is paired with the one it depends on.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("line");
        QTest::newRow("add with an end") << "insert" << "add" << "CEvtManage::saveEvtInToDB()-->>write to db false";
        QTest::newRow("skip") << "insert" << "skip" << "CEvtSeries::addSkip()-->>write evtSeriesTable false";
        QTest::newRow("change one") << "insert" << "change" << "CEvtSeries::setOverride()-->>write evtSeriesTable false";
        QTest::newRow("end an edit") << "update" << "edit" << "CEvtManage::editEvtInDB()-->>edit evt in db false";
        QTest::newRow("this and following") << "update" << "following" << "CSeriesEdits::changeFollowing()-->>write to db false";
        QTest::newRow("delete") << "delete" << "delete" << "CEvtManage::delEvtFromDB()-->>delete evt from db false";
    }

    void refusedWrites()
    {
        QFETCH(QString, operation);
        QFETCH(QString, change);
        QFETCH(QString, line);
        TestDb db;
        Series weekly = series(QStringLiteral("weekly"), 2, at(2024, 1, 1, 10), at(2024, 1, 1, 11));
        // The count gives the series a row for its end and the skipped day a second one, so the
        // refused updates and deletes have rows to meet.
        weekly.count = 30;
        weekly.exdates = {QDate(2024, 1, 8)};
        const int id = store(db, weekly);
        auto stored = storedEvent(db, id);
        // Both tables are copied as text before the change, so the final comparison catches any
        // row that was added, lost or altered.
        const auto events = db.query(QStringLiteral("select * from evtListTable order by id;"));
        const auto series = db.query(QStringLiteral("select * from evtSeriesTable order by evtId, occurrence;"));
        // Laid only now, because storing the series above writes to the same table. Raising abort
        // makes SQLite undo the statement that fired the trigger and report an error to the
        // caller.
        QVERIFY(db.exec(QStringLiteral("create trigger refuse_series before %1 on evtSeriesTable "
                                       "begin select raise(abort, 'refused'); end;").arg(operation)));
        LogCapture log;
        QSignalSpy changes(db.manager.get(), &CEvtManage::evtDBChanged);
        bool ok = true;
        if (change == "add") {
            CEvent evt;
            fill(evt, QStringLiteral("pills"), 1, at(2024, 3, 1, 8), at(2024, 3, 1, 9), 5);
            evt.setRepeatEnd(QDate(), 10);
            ok = db.manager->addEvtInToDB(&evt);
        } else if (change == "skip") {
            ok = db.seriesEdits->skipOccurrence(stored.get(), QDate(2024, 1, 15));
        } else if (change == "change") {
            CEvent c;
            fill(c, QStringLiteral("moved"), 2, at(2024, 1, 16, 10), at(2024, 1, 16, 11), 5);
            ok = db.seriesEdits->changeOccurrence(stored.get(), QDate(2024, 1, 15), &c);
        } else if (change == "edit") {
            // Changes the title as well as the end: the title belongs to the event table, the end
            // to the second one. When the end is refused, the new title must not remain either.
            stored->setEvtTitle(QStringLiteral("renamed"));
            stored->setRepeatEnd(QDate(2024, 6, 1), 0);
            ok = db.manager->editEvtInDB(stored.get());
        } else if (change == "following") {
            CEvent c;
            fill(c, QStringLiteral("later"), 2, at(2024, 2, 5, 11), at(2024, 2, 5, 12), 5);
            ok = db.seriesEdits->changeFollowing(stored.get(), QDate(2024, 2, 5), &c);
        } else {
            // Deleting the event also deletes its rows in the second table. As those are refused,
            // the event has to stay as well.
            ok = db.manager->delEvtFromDB(stored.get());
        }
        QVERIFY(!ok);
        // No signal, as listeners would otherwise reload for a change that did not happen.
        QCOMPARE(changes.count(), 0);
        QVERIFY2(log.libraryLines().contains(line), qPrintable(log.libraryLines().join(QLatin1Char('\n'))));
        QCOMPARE(db.query(QStringLiteral("select * from evtListTable order by id;")), events);
        QCOMPARE(db.query(QStringLiteral("select * from evtSeriesTable order by evtId, occurrence;")), series);
    }

    // The store's API for a reader of its own (the calendar exchange).
    void seriesApi()
    {
        TestDb db;
        // 1 January 2024 is a Monday, so the days used below, the 8th, 15th and 22nd, are
        // occurrences of this weekly event.
        const int id = db.insertEvent(QStringLiteral("weekly"), 2, QStringLiteral("20240101"));
        CEvtSeries s(CEvtManageAccess::connection(*db.manager));
        SeriesOverride o{at(2024, 1, 9, 10), at(2024, 1, 9, 11), QStringLiteral("t"), QStringLiteral("c"), 15};
        QVERIFY(s.addSkip(id, QDate(2024, 1, 15)));
        QVERIFY(s.setOverride(id, QDate(2024, 1, 8), o));
        QVERIFY(s.setEnd(id, QDate(2024, 12, 31), 0));
        QVERIFY(s.setAllDay(id, false));
        // Replaces the end set two lines above: a series ends by date or by count, so afterwards
        // the count reads 12 and the date is invalid.
        QVERIFY(s.setEnd(id, QDate(), 12));
        // No event has this id yet, and a skip for it must be refused rather than stored as a row
        // without an event.
        QVERIFY(!s.addSkip(id + 1, QDate(2024, 1, 15)));
        SeriesChanges c;
        QVERIFY(s.changesOf(id, &c));
        QCOMPARE(c.skipped, QVector<QDate>{QDate(2024, 1, 15)});
        QVERIFY(c.moved.value(QDate(2024, 1, 8)) == o);
        QCOMPARE(c.count, 12);
        QVERIFY(!c.until.isValid());
        // setChanges puts the whole set in place of the old one. The equality below holds only if
        // the earlier skip, the changed occurrence and the count are gone.
        SeriesChanges replaced;
        replaced.addSkipped(QDate(2024, 1, 22));
        replaced.allDay = true;
        QVERIFY(s.setChanges(id, replaced));
        QVERIFY(s.changesOf(id, &c));
        QVERIFY(c == replaced);
        QVERIFY(s.clearOccurrence(id, QDate(2024, 1, 22)));
        // The skip was already cleared on its own, so what is left to remove here is the all-day
        // mark.
        QVERIFY(s.removeAll(id));
        QVERIFY(s.changesOf(id, &c));
        QVERIFY(c.isEmpty());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestSeries)
#include "tst_series.moc"
