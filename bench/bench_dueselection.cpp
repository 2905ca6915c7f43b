// The due selection at a full table (500 events) against one plain read of
// every row: the selection runs at every arming of the alert timer. The
// month marks of one grid, the controller's month view, the day list and the
// has-event test of one day from the same tables, for the mix with half of
// the events lunar, which are decided in memory.
#include "CClock.h"
#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CEvtRecord.h"
#include "ReminderCtrl.h"
#include "olk_db.h"

#include <QBitArray>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "KeepingReporter.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Every store holds this many rows, and the starts, times, alert settings and repeat kinds all
// derive from the row index, so each run sees the same table.
constexpr int kEvents = 500;
const QDate kDay(2024, 3, 4);
// Minutes before the start, picked by i % 5. mixedKinds uses the same index, so in that mix each
// repeat kind has one alert setting; 1440 puts the alert on the day before the start.
const int kAlerts[] = {5, 15, 30, 60, 1440};

// A temporary database with two users: the manager under test and a raw handle that fills the
// table and runs the yardstick. The environment variable and the clock belong to the whole
// process, so only one Store may exist at a time. dir is declared first and so destroyed last,
// after the manager.
struct Store {
    QTemporaryDir dir;
    QByteArray path;
    std::unique_ptr<CEvtManage> manager;
    olk_db_t *raw = nullptr;

    // kinds: the repeat kind of event i is kinds(i); exceptions: skipped
    // and moved occurrences of the repeating events, half each, around kDay,
    // with an end on every tenth of those series.
    template <typename Kinds>
    explicit Store(Kinds kinds, int exceptions = 0)
    {
        // The manager is given no path, so the variable has to be set before it is constructed.
        // Its table must exist before the raw handle inserts.
        path = dir.filePath(QStringLiteral("reminder.db")).toUtf8();
        qputenv("REMINDER_DB_PATH", path);
        manager.reset(new CEvtManage);
        manager->creatEvtTableIfNoHave();
        olk_db_new(&raw, path.constData());
        olk_open_db(raw);
        // One transaction around all the inserts; otherwise SQLite would commit each row by itself
        // and the setup would be slow.
        olk_write_to_db(raw, "begin;");
        for (int i = 0; i < kEvents; ++i) {
            CEvent e;
            // Offsets run from -200 to 199 days and start over at i = 400, so 300 events start
            // before kDay, one on it and 199 after. Event 200 starts on kDay at 08:20 and alerts
            // at 08:15.
            const QDateTime start(kDay.addDays(i % 400 - 200), QTime(i % 24, (i * 7) % 60));
            const int mins = kAlerts[i % 5];
            e.setEvtTitle(QStringLiteral("event %1").arg(i));
            e.setEvtContent(QStringLiteral("content of event %1").arg(i));
            e.setStartDateTime(start);
            e.setRemindDateTime(start.addSecs(-60 * mins));
            e.setEndDateTime(start.addSecs(3600));
            e.setAlartMinsBeforeEvt(mins);
            e.setRepeatSet(kinds(i));
            // The day before the first alert stands for an event none of whose alerts has been
            // served yet.
            e.setTriggeredDateOfRepeatEvt(e.getRemindDateTime().date().addDays(-1));
            e.setRemindAgainDateTime(e.getRemindDateTime());
            QStringList quoted;
            for (const QString &t : CEvtRecord::columnTexts(e))
                quoted << QLatin1Char('\'') + t + QLatin1Char('\'');
            // NULL leaves the id to the database. The table is new and the rows go in by rising i,
            // which the ids of the exceptions below depend on.
            olk_write_to_db(raw, QStringLiteral("insert into evtListTable values (NULL, %1);")
                                     .arg(quoted.join(QLatin1Char(',')))
                                     .toUtf8()
                                     .constData());
        }
        // n counts the exceptions written, i the events looked at, so one-time events use up no
        // exception. An event gets at most one skip or move.
        for (int i = 0, n = 0; i < kEvents && n < exceptions; ++i) {
            if (kinds(i) == CEvent::EVERY_NEVER)
                continue;
            // Ids start at 1, the index at 0.
            const QString id = QString::number(i + 1);
            // Even n skips an occurrence, odd n moves one to kDay. The occurrences lie an odd
            // number of days from kDay, 7 at most, so kDay itself is never the one named: n = 0
            // skips 26 February, n = 1 moves 28 February.
            const QString sql = n % 2 == 0
                ? QStringLiteral("insert into evtSeriesTable (evtId, occurrence, change) values (%1, '%2', 'skip');")
                      .arg(id, CEvtRecord::dateText(kDay.addDays(n % 14 - 7)))
                : QStringLiteral("insert into evtSeriesTable (evtId, occurrence, change, startDate, startTime, "
                                 "endDate, endTime, title, content, alertMins) values (%1, '%2', 'move', '%3', "
                                 "'120000', '%3', '130000', 'moved', 'c', '15');")
                      .arg(id, CEvtRecord::dateText(kDay.addDays(n % 14 - 6)), CEvtRecord::dateText(kDay));
            olk_write_to_db(raw, sql.toUtf8().constData());
            // With 100 exceptions this holds for n = 1, 21, 41, 61 and 81, so five of the events
            // with a moved occurrence also end on 3 April.
            if (n % 20 == 1)
                olk_write_to_db(raw, QStringLiteral("insert into evtSeriesTable (evtId, occurrence, change, "
                                                    "untilDate, count) values (%1, '', 'series', '%2', '0');")
                                         .arg(id, CEvtRecord::dateText(kDay.addDays(30)))
                                         .toUtf8()
                                         .constData());
            ++n;
        }
        olk_write_to_db(raw, "commit;");
        // A fixed time keeps the results independent of the day and hour of the run.
        CClock::setNow(QDateTime(kDay, QTime(6, 0)));
    }

    // The raw handle is closed here; the manager and then the directory go after this body, as
    // members are destroyed in reverse order.
    ~Store()
    {
        olk_db_release(raw);
        CClock::reset();
        qunsetenv("REMINDER_DB_PATH");
    }
};

// 100 events of each of the values 0 to 4.
int mixedKinds(int i)
{
    return i % 5;
}

// Every other event lunar, monthly and yearly alternately.
int halfLunar(int i)
{
    // Odd i spreads over the five kinds, 50 events each. Of the even ones, i % 4 == 2 gives the
    // lunar month and 0 the lunar year, 125 each.
    if (i % 2)
        return i % 5;
    return i % 4 ? CEvent::EVERY_LUNAR_MONTH : CEvent::EVERY_LUNAR_YEAR;
}

// The index is ignored, but the starts stay spread around kDay.
int dailyOnly(int)
{
    return CEvent::EVERY_DAY;
}

// The yardstick: main divides the other times by this one. The rows are read through the raw
// handle and no CEvent is made from them.
void BM_PlainReadOfAllRows(benchmark::State &state)
{
    Store store(mixedKinds);
    for (auto _ : state)
        benchmark::DoNotOptimize(olk_read_from_db(store.raw, "select * from evtListTable;"));
}
BENCHMARK(BM_PlainReadOfAllRows);

void BM_DueSelectionMixed(benchmark::State &state)
{
    Store store(mixedKinds);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.manager->getNeedRemindEvtListFromDBOfCurDate(kDay));
    // Counted by one more call after the loop, outside the measured time; the counter shows how
    // much work the selection had.
    state.counters["due"] = store.manager->getNeedRemindEvtListFromDBOfCurDate(kDay).size();
}
BENCHMARK(BM_DueSelectionMixed);

void BM_DueSelectionHalfLunar(benchmark::State &state)
{
    Store store(halfLunar);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.manager->getNeedRemindEvtListFromDBOfCurDate(kDay));
    state.counters["due"] = store.manager->getNeedRemindEvtListFromDBOfCurDate(kDay).size();
}
BENCHMARK(BM_DueSelectionHalfLunar);

// The 42 cells of the month of kDay.
template <int (*Kinds)(int)>
void BM_MonthMarks(benchmark::State &state)
{
    Store store(Kinds);
    const QDate first(kDay.year(), kDay.month(), 1);
    // dayOfWeek is 7 for Sunday, so % 7 makes it 0. 1 March 2024 is a Friday (5), so the grid goes
    // from Sunday 25 February to 6 April.
    const QDate gridStart = first.addDays(-(first.dayOfWeek() % 7));
    for (auto _ : state)
        benchmark::DoNotOptimize(CEvtManageAccess::datesHaveEvt(*store.manager, gridStart, 42));
    state.counters["marked"] = CEvtManageAccess::datesHaveEvt(*store.manager, gridStart, 42).count(true);
}
// Name replaces the name made from the template arguments; kRatios looks the results up by it.
BENCHMARK_TEMPLATE(BM_MonthMarks, mixedKinds)->Name("BM_MonthMarksMixed");
BENCHMARK_TEMPLATE(BM_MonthMarks, halfLunar)->Name("BM_MonthMarksHalfLunar");

// The whole grid of the shown month, as the pages ask for it.
template <int (*Kinds)(int)>
void BM_RefreshEvtMonthView(benchmark::State &state)
{
    Store store(Kinds);
    // Built after the store has set the path and the clock, and destroyed before the store removes
    // the file.
    ReminderCtrl ctrl;
    for (auto _ : state)
        ctrl.refreshEvtMonthView();
}
BENCHMARK_TEMPLATE(BM_RefreshEvtMonthView, mixedKinds)->Name("BM_RefreshEvtMonthViewMixed");
BENCHMARK_TEMPLATE(BM_RefreshEvtMonthView, halfLunar)->Name("BM_RefreshEvtMonthViewHalfLunar");

// The five kinds' statement, then one read of the lunar rows.
template <int (*Kinds)(int)>
void BM_DayList(benchmark::State &state)
{
    Store store(Kinds);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.manager->GetEvtListOfSelectedDateFromDB(kDay));
    state.counters["listed"] = store.manager->GetEvtListOfSelectedDateFromDB(kDay).size();
}
BENCHMARK_TEMPLATE(BM_DayList, mixedKinds)->Name("BM_DayListMixed");
BENCHMARK_TEMPLATE(BM_DayList, halfLunar)->Name("BM_DayListHalfLunar");

// A day long before every start: all five statements and the lunar read.
template <int (*Kinds)(int)>
void BM_HasEvtEmptyDay(benchmark::State &state)
{
    Store store(Kinds);
    // 29 January 2023, 200 days before the earliest start, so no event found early can cut the
    // test short.
    const QDate day = kDay.addDays(-400);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.manager->isDateHasEvt(day));
}
BENCHMARK_TEMPLATE(BM_HasEvtEmptyDay, mixedKinds)->Name("BM_HasEvtEmptyDayMixed");
BENCHMARK_TEMPLATE(BM_HasEvtEmptyDay, halfLunar)->Name("BM_HasEvtEmptyDayHalfLunar");

// Every row is due: nothing for a prefilter to leave out.
void BM_DueSelectionAllDaily(benchmark::State &state)
{
    Store store(dailyOnly);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.manager->getNeedRemindEvtListFromDBOfCurDate(kDay));
    state.counters["due"] = store.manager->getNeedRemindEvtListFromDBOfCurDate(kDay).size();
}
BENCHMARK(BM_DueSelectionAllDaily);

// 500 events of the five kinds and 100 skipped or moved occurrences.
void BM_DueSelectionSeries(benchmark::State &state)
{
    Store store(mixedKinds, 100);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.manager->getNeedRemindEvtListFromDBOfCurDate(kDay));
    state.counters["due"] = store.manager->getNeedRemindEvtListFromDBOfCurDate(kDay).size();
}
BENCHMARK(BM_DueSelectionSeries);

void BM_MonthMarksSeries(benchmark::State &state)
{
    // The exceptions lie within 7 days of kDay, so all of them fall inside this grid.
    Store store(mixedKinds, 100);
    const QDate first(kDay.year(), kDay.month(), 1);
    const QDate gridStart = first.addDays(-(first.dayOfWeek() % 7));
    for (auto _ : state)
        benchmark::DoNotOptimize(CEvtManageAccess::datesHaveEvt(*store.manager, gridStart, 42));
    state.counters["marked"] = CEvtManageAccess::datesHaveEvt(*store.manager, gridStart, 42).count(true);
}
BENCHMARK(BM_MonthMarksSeries);

void BM_DayListSeries(benchmark::State &state)
{
    // The 50 moved occurrences all land on kDay, the day listed.
    Store store(mixedKinds, 100);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.manager->GetEvtListOfSelectedDateFromDB(kDay));
    state.counters["listed"] = store.manager->GetEvtListOfSelectedDateFromDB(kDay).size();
}
BENCHMARK(BM_DayListSeries);

// The alert list at the end of the day, every due entry listed; the list is
// emptied at each alert (normal mode).
template <int Exceptions>
void BM_AlertList(benchmark::State &state)
{
    Store store(mixedKinds, Exceptions);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.manager->getEvtListShowingInListAlertFromDBWhenAlert(kDay, QTime(23, 59, 59)));
    // Reads the count of the list made last instead of making another.
    state.counters["alerts"] = store.manager->getCntOfEvtListShowingInListAlert();
}
BENCHMARK_TEMPLATE(BM_AlertList, 0)->Name("BM_AlertListMixed");
BENCHMARK_TEMPLATE(BM_AlertList, 100)->Name("BM_AlertListSeries");

struct Ratio
{
    // The text printed for the ratio.
    const char *what;
    // Must equal the registered name exactly; a name without a result is left out of the printout
    // without a message.
    const char *ours;
    double target; // at most
};

// Printed in this order. Benchmarks without an entry, such as BM_DayListHalfLunar, appear only in
// the table of timings.
const Ratio kRatios[] = {
    {"due selection, the five kinds / one read of the 500 rows", "BM_DueSelectionMixed", 5},
    {"due selection, half lunar / one read of the 500 rows", "BM_DueSelectionHalfLunar", 5},
    {"due selection, every event daily / one read of the 500 rows", "BM_DueSelectionAllDaily", 5},
    {"month marks, half lunar / one read of the 500 rows", "BM_MonthMarksHalfLunar", 10},
    {"refreshEvtMonthView, the five kinds / one read of the 500 rows", "BM_RefreshEvtMonthViewMixed", 10},
    {"refreshEvtMonthView, half lunar / one read of the 500 rows", "BM_RefreshEvtMonthViewHalfLunar", 10},
    {"due selection, 100 exceptions / one read of the 500 rows", "BM_DueSelectionSeries", 5},
    {"month marks, 100 exceptions / one read of the 500 rows", "BM_MonthMarksSeries", 10},
    {"day list, the five kinds / one read of the 500 rows", "BM_DayListMixed", 10},
    {"day list, 100 exceptions / one read of the 500 rows", "BM_DayListSeries", 10},
    {"alert list, the five kinds (end of day) / one read of the 500 rows", "BM_AlertListMixed", 2},
    {"alert list, 100 exceptions (end of day) / one read of the 500 rows", "BM_AlertListSeries", 2},
};

} // namespace

int main(int argc, char **argv)
{
    // The controller's alert timer wants an event loop's thread.
    QCoreApplication app(argc, argv);
    // Debug messages would add their own cost to the measured times.
    QLoggingCategory::setFilterRules(QStringLiteral("reminderCtrl.debug=false"));
    // Takes the library's flags out of argv, so whatever is left is unknown and ends the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // A filter on the command line can leave the yardstick out; then no ratio is printed.
    const auto read = reporter.secondsPerIteration.find("BM_PlainReadOfAllRows");
    if (read != reporter.secondsPerIteration.end()) {
        std::printf("\nRatios (one run, same machine)\n");
        for (const Ratio &r : kRatios) {
            const auto a = reporter.secondsPerIteration.find(r.ours);
            if (a == reporter.secondsPerIteration.end())
                continue;
            // With 2 ms against a read of 0.5 ms the ratio is 4.0, which meets a target of 5. A
            // missed target is only printed; the exit status stays 0.
            const double ratio = a->second / read->second;
            std::printf("  %-64s %6.1f  (target <= %g: %s)\n", r.what, ratio, r.target,
                        ratio <= r.target ? "met" : "MISSED");
        }
    }
    benchmark::Shutdown();
    return 0;
}
