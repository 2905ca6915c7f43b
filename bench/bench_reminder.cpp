// The library's costs that the device feels, each beside a yardstick in the
// same run: the lunar conversion beside ICU's Chinese calendar, the month
// marks and the alert selection beside one plain read of the whole table.
// Ratios of those pairs are printed after the table of timings; absolute
// times drift on shared machines, the ratios much less.
#include "CCalendar.h"
#include "CClock.h"
#include "CDateItem.h"
#include "CDueReminder.h"
#include "CEvtAlertTimer.h"
#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CEvtRecord.h"
#include "CRepeatRule.h"
#include "ChineseDate.h"
#include "ReminderCtrl.h"
#include "SolarDate.h"
#include "olk_db.h"

#include <QCoreApplication>
#include <QDate>
#include <QLoggingCategory>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchRows.h"
#include "KeepingReporter.h"
#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Lunar conversion
// ---------------------------------------------------------------------------

struct DatePair
{
    SolarDate solar;
    double udate; // local noon in China, in ICU's milliseconds since 1970
};

DatePair pairOf(const QDate &q)
{
    const double days = double(q.toJulianDay() - QDate(1970, 1, 1).toJulianDay());
    return {SolarDate(q.year(), q.month(), q.day()), (days * 86400.0 + 4 * 3600.0) * 1000.0};
}

// Every 37th day of the navigable years 2015..2077.
const std::vector<DatePair> &spread()
{
    static const std::vector<DatePair> dates = [] {
        std::vector<DatePair> v;
        for (QDate d(2015, 1, 1); d.year() <= 2077; d = d.addDays(37))
            v.push_back(pairOf(d));
        return v;
    }();
    return dates;
}

// The 42 cells of the grid of each month of 2015..2077, grid after grid.
const std::vector<DatePair> &grids()
{
    static const std::vector<DatePair> dates = [] {
        std::vector<DatePair> v;
        for (int y = 2015; y <= 2077; ++y) {
            for (int m = 1; m <= 12; ++m) {
                const QDate first(y, m, 1);
                const QDate start = first.addDays(-(first.dayOfWeek() % 7));
                for (int i = 0; i < 42; ++i)
                    v.push_back(pairOf(start.addDays(i)));
            }
        }
        return v;
    }();
    return dates;
}

std::unique_ptr<icu::Calendar> icuChinese()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(
        icu::TimeZone::createTimeZone("Asia/Shanghai"), icu::Locale("zh_CN@calendar=chinese"), status));
    if (U_FAILURE(status) || std::string(cal->getType()) != "chinese") {
        std::fprintf(stderr, "ICU has no Chinese calendar: %s\n", u_errorName(status));
        std::abort();
    }
    return cal;
}

struct Lunar
{
    int year;
    int month; // the number shown: a leap month has the number of the month before it
    bool leap;
    int day;
};

Lunar icuLunar(icu::Calendar &cal, double udate)
{
    UErrorCode status = U_ZERO_ERROR;
    cal.setTime(udate, status);
    Lunar l;
    l.year = cal.get(UCAL_EXTENDED_YEAR, status) - 2637;
    l.month = cal.get(UCAL_MONTH, status) + 1;
    l.leap = cal.get(UCAL_IS_LEAP_MONTH, status) != 0;
    l.day = cal.get(UCAL_DATE, status);
    return l;
}

Lunar ourLunar(const SolarDate &d)
{
    ChineseDate c;
    d.ToChineseDate(c);
    return {c.GetYear(), c.GetMonth(), false, c.GetDay()};
}

void BM_Lunar_OneDate(benchmark::State &state)
{
    const std::vector<DatePair> &dates = spread();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ourLunar(dates[i].solar));
        i = i + 1 == dates.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Lunar_OneDate);

void BM_Lunar_OneDate_ICU(benchmark::State &state)
{
    const std::vector<DatePair> &dates = spread();
    auto cal = icuChinese();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(icuLunar(*cal, dates[i].udate));
        i = i + 1 == dates.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Lunar_OneDate_ICU);

void BM_Lunar_MonthGrid(benchmark::State &state)
{
    const std::vector<DatePair> &dates = grids();
    const size_t count = dates.size() / 42;
    size_t g = 0;
    for (auto _ : state) {
        for (size_t i = g * 42; i < g * 42 + 42; ++i)
            benchmark::DoNotOptimize(ourLunar(dates[i].solar));
        g = g + 1 == count ? 0 : g + 1;
    }
    state.SetItemsProcessed(state.iterations() * 42);
}
BENCHMARK(BM_Lunar_MonthGrid);

void BM_Lunar_MonthGrid_ICU(benchmark::State &state)
{
    const std::vector<DatePair> &dates = grids();
    const size_t count = dates.size() / 42;
    auto cal = icuChinese();
    size_t g = 0;
    for (auto _ : state) {
        for (size_t i = g * 42; i < g * 42 + 42; ++i)
            benchmark::DoNotOptimize(icuLunar(*cal, dates[i].udate));
        g = g + 1 == count ? 0 : g + 1;
    }
    state.SetItemsProcessed(state.iterations() * 42);
}
BENCHMARK(BM_Lunar_MonthGrid_ICU);

// Both must do the same work. ICU computes new moons astronomically and
// starts a few months a day away from the tables, where the new moon lies
// close to midnight; those days are counted, not held against either.
int disagreements()
{
    auto cal = icuChinese();
    int bad = 0;
    for (const std::vector<DatePair> *set : {&spread(), &grids()}) {
        for (const DatePair &d : *set) {
            const Lunar a = ourLunar(d.solar), b = icuLunar(*cal, d.udate);
            bad += a.year != b.year || a.month != b.month || a.day != b.day;
        }
    }
    return bad;
}


// ---------------------------------------------------------------------------
// Month grid, store and controller
// ---------------------------------------------------------------------------

const QDate &kDay = BenchRows::kDay;

// One database for the whole run, opened by the controller the host would
// load; the table is refilled to the size each benchmark needs through a
// connection of its own.
struct World : BenchRows {
    QTemporaryDir dir;
    QByteArray path;
    QQmlEngine *engine = nullptr;
    ReminderCtrl *ctrl = nullptr;
    olk_db_t *raw = nullptr;
    int rows = -1;
    Mix mix = Mixed;

    World()
    {
        path = dir.filePath(QStringLiteral("reminder.db")).toUtf8();
        qputenv("REMINDER_DB_PATH", path);
        CClock::setNow(QDateTime(kDay, QTime(6, 0)));
        engine = new QQmlEngine;
        CreateAppControl(engine->rootContext(), QStringLiteral("reminderCtrl"), nullptr, nullptr);
        ctrl = ReminderCtrl::instance();
        ctrl->SetDateAndTime(kDay.year(), kDay.month(), kDay.day());
        olk_db_new(&raw, path.constData());
        olk_open_db(raw);
    }

    // force: write the rows again even when the table holds them, after a
    // benchmark that changes them.
    void fill(int n, Mix m = Mixed, bool force = false)
    {
        if (rows == n && mix == m && !force)
            return;
        olk_write_to_db(raw, "begin; delete from evtListTable;");
        for (int i = 0; i < n; ++i) {
            QStringList quoted;
            for (const QString &t : row(i, m))
                quoted << QLatin1Char('\'') + t + QLatin1Char('\'');
            olk_write_to_db(raw, QStringLiteral("insert into evtListTable values (NULL, %1);")
                                     .arg(quoted.join(QLatin1Char(',')))
                                     .toUtf8()
                                     .constData());
        }
        olk_write_to_db(raw, "commit;");
        rows = n;
        mix = m;
    }

    static World &get()
    {
        static World *world = new World; // lives until the process ends, like the plug-in
        return *world;
    }
};

void BM_MonthNavigation(benchmark::State &state)
{
    CCalendar *cal = World::get().ctrl->calendar();
    bool forward = true;
    for (auto _ : state) {
        if (forward)
            cal->goToNxtMon();
        else
            cal->goToPreMon();
        forward = !forward;
        // What the page reads from each cell.
        for (QObject *o : cal->getDateItemList()) {
            auto *cell = static_cast<CDateItem *>(o);
            benchmark::DoNotOptimize(cell->getSolarText());
            benchmark::DoNotOptimize(cell->getLunarText());
            benchmark::DoNotOptimize(cell->getLunarText2());
        }
    }
    cal->goToCurMon();
}
BENCHMARK(BM_MonthNavigation);

void BM_TableRead(benchmark::State &state)
{
    World &w = World::get();
    w.fill(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(olk_read_from_db(w.raw, "select * from evtListTable;"));
    state.SetLabel("select * from evtListTable;");
}
BENCHMARK(BM_TableRead)->Arg(50)->Arg(500);


void refreshWith(benchmark::State &state, World::Mix mix)
{
    World &w = World::get();
    w.fill(int(state.range(0)), mix);
    int marked = 0;
    for (auto _ : state)
        w.ctrl->refreshEvtMonthView();
    for (QObject *o : w.ctrl->calendar()->getDateItemList())
        marked += static_cast<CDateItem *>(o)->getIsDateHasEvt();
    state.counters["marked"] = marked;
}
void BM_RefreshEvtMonthView(benchmark::State &state)
{
    refreshWith(state, World::Mixed);
}
BENCHMARK(BM_RefreshEvtMonthView)->Arg(0)->Arg(100)->Arg(500);

void BM_RefreshEvtMonthView_NoDaily(benchmark::State &state)
{
    refreshWith(state, World::NoDaily);
}
BENCHMARK(BM_RefreshEvtMonthView_NoDaily)->Arg(500);

void BM_RefreshEvtMonthView_EmptyMonth(benchmark::State &state)
{
    refreshWith(state, World::OneTimeElsewhere);
}
BENCHMARK(BM_RefreshEvtMonthView_EmptyMonth)->Arg(500);

// Another connection changes the file before each refresh, so that the
// marks read the table (without a change they use the rows kept from the
// last read).
void BM_RefreshEvtMonthView_Changed(benchmark::State &state)
{
    World &w = World::get();
    w.fill(int(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        olk_write_to_db(w.raw, QStringLiteral("PRAGMA user_version = %1;").arg(++n % 2).toLatin1().constData());
        state.ResumeTiming();
        w.ctrl->refreshEvtMonthView();
    }
}
BENCHMARK(BM_RefreshEvtMonthView_Changed)->Arg(500);

void BM_GetEvtListOfSelectedDate(benchmark::State &state)
{
    World &w = World::get();
    w.fill(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(w.ctrl->evtManage()->GetEvtListOfSelectedDateFromDB(kDay));
    state.counters["events"] = w.ctrl->evtManage()->GetCntOfEvtListOfSelectedDate();
}
BENCHMARK(BM_GetEvtListOfSelectedDate)->Arg(500);

void BM_EarliestAlertTime(benchmark::State &state)
{
    World &w = World::get();
    w.fill(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(w.ctrl->evtManage()->getEarliestAlertTimeOfTodayFrom(kDay, QTime(0, 0)));
    state.counters["due"] = w.ctrl->evtManage()->getNeedRemindEvtListFromDBOfCurDate(kDay).size();
}
BENCHMARK(BM_EarliestAlertTime)->Arg(500);

void BM_EarliestAlertTime_AllDaily(benchmark::State &state)
{
    World &w = World::get();
    w.fill(int(state.range(0)), World::AllDaily);
    for (auto _ : state)
        benchmark::DoNotOptimize(w.ctrl->evtManage()->getEarliestAlertTimeOfTodayFrom(kDay, QTime(0, 0)));
    state.counters["due"] = w.ctrl->evtManage()->getNeedRemindEvtListFromDBOfCurDate(kDay).size();
}
BENCHMARK(BM_EarliestAlertTime_AllDaily)->Arg(500);

void BM_AlertList(benchmark::State &state)
{
    World &w = World::get();
    w.fill(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(w.ctrl->evtManage()->getEvtListShowingInListAlertFromDBWhenAlert(kDay, QTime(23, 59)));
    state.counters["alerts"] = w.ctrl->evtManage()->getCntOfEvtListShowingInListAlert();
}
BENCHMARK(BM_AlertList)->Arg(500);

// The statements the alert list runs, and only them: the due selection and
// the re-read of each listed entry by its id, in one read transaction,
// through the platform on a handle of its own, nothing decoded. What the
// platform and SQLite cost; the rest of the alert list is the library's.
void BM_AlertList_StatementsOnly(benchmark::State &state)
{
    World &w = World::get();
    w.fill(int(state.range(0)));
    std::vector<std::string> statements{CDueReminder::selection(kDay).toStdString()};
    for (QObject *o : w.ctrl->evtManage()->getEvtListShowingInListAlertFromDBWhenAlert(kDay, QTime(23, 59)))
        statements.push_back(QStringLiteral("select * from evtListTable where id=%1;")
                                 .arg(static_cast<CEvent *>(o)->getIndexOfEvtInDB())
                                 .toStdString());
    for (auto _ : state) {
        olk_write_to_db(w.raw, "BEGIN;");
        for (const std::string &statement : statements)
            benchmark::DoNotOptimize(olk_read_from_db(w.raw, statement.c_str()));
        olk_write_to_db(w.raw, "COMMIT;");
    }
    state.counters["statements"] = double(statements.size());
}
BENCHMARK(BM_AlertList_StatementsOnly)->Arg(500);

// Each insertion into the full table deletes the farthest future one-time
// event first (there are no overdue ones), so the table stays at 500.
void BM_AddOnFullTable(benchmark::State &state)
{
    World &w = World::get();
    w.fill(500);
    w.rows = -1;
    CEvtManage *m = w.ctrl->evtManage();
    CEvent e;
    const QDateTime start(kDay.addDays(400), QTime(9, 0));
    e.setStartDateTime(start);
    e.setRemindDateTime(start.addSecs(-300));
    e.setRemindAgainDateTime(start.addSecs(-300));
    e.setEndDateTime(start.addSecs(3600));
    e.setTriggeredDateOfRepeatEvt(kDay.addDays(399));
    int n = 0;
    bool ok = true;
    for (auto _ : state) {
        e.setEvtTitle(QStringLiteral("added %1").arg(++n));
        ok = m->addEvtInToDB(&e) && ok;
    }
    olk_read_from_db(w.raw, "select count(*) from evtListTable;");
    state.counters["rows"] = std::atoi(w.raw->result[1]);
    if (!ok)
        state.SkipWithError("an insertion failed");
}
BENCHMARK(BM_AddOnFullTable);

void noStatus(void *, int) {}

// What CreateAppControl and the host's first date report do, on a store of
// 500 events, up to a calendar with its labels and event marks. The steps
// are taken one by one: CreateAppControl itself hands out one controller
// per process.
ReminderCtrl *boot(QQmlContext &context)
{
    auto *ctrl = new ReminderCtrl;
    ctrl->createAppControl(&context, QStringLiteral("reminderCtrl"), noStatus);
    context.setContextProperty(QStringLiteral("mCalendar"), ctrl->calendar());
    context.setContextProperty(QStringLiteral("mEvtManage"), ctrl->evtManage());
    context.setContextProperty(QStringLiteral("mNewEvt"), CEvtManageAccess::newEvt(*ctrl->evtManage()));
    context.setContextProperty(QStringLiteral("mEvtAlertTimer"), ctrl->alertTimer());
    noStatus(nullptr, 1);
    ctrl->SetDateAndTime(kDay.year(), kDay.month(), kDay.day());
    emit ctrl->calendar()->toRefreshEvtMonthView();
    return ctrl;
}

// The boot after the device was off for a week: every event repeats
// (daily, weekly, lunar monthly and yearly) and was served up to the last
// alert before it went off. The catch-up lists the owed alerts of the last
// day, marks the older ones served and keeps them in the missed list; each
// iteration starts from the same table again.
void BM_BootAfterAWeekOff(benchmark::State &state)
{
    World &w = World::get();
    const int n = int(state.range(0));
    int served = 0, missed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.fill(n, World::WeekOff, true);
        olk_write_to_db(w.raw, "delete from missedReminderTable;");
        state.ResumeTiming();
        QQmlContext context(w.engine->rootContext());
        ReminderCtrl *ctrl = boot(context);
        benchmark::DoNotOptimize(ctrl->alertTimer()->getAlertDateTime());
        state.PauseTiming();
        // One line an event found missed, whatever rows hold them.
        served = ctrl->evtManage()->getMissedWhileOffList().size();
        missed = ctrl->evtManage()->getMissedWhileOffCount();
        state.ResumeTiming();
        delete ctrl;
    }
    state.counters["events_missed"] = served;
    state.counters["alerts_missed"] = missed;
    w.rows = -1; // changed under the world's feet
}
BENCHMARK(BM_BootAfterAWeekOff)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State &state)
{
    World &w = World::get();
    w.fill(int(state.range(0)));
    olk_write_to_db(w.raw, "delete from missedReminderTable;");
    for (auto _ : state) {
        QQmlContext context(w.engine->rootContext());
        ReminderCtrl *ctrl = boot(context);
        state.PauseTiming();
        state.counters["owed"] = ctrl->evtManage()->getCntOfEvtListShowingInListAlert();
        delete ctrl;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Ratios
// ---------------------------------------------------------------------------

struct Ratio
{
    const char *what;
    const char *ours;
    const char *yardstick;
    bool oursIsFaster; // the target is a speed-up, not a bound on the cost
    double target;     // 0: no target of its own
};

const Ratio kRatios[] = {
    {"lunar conversion of a date, throughput ours/ICU", "BM_Lunar_OneDate", "BM_Lunar_OneDate_ICU", true, 300},
    {"lunar conversion of a month grid, throughput ours/ICU", "BM_Lunar_MonthGrid", "BM_Lunar_MonthGrid_ICU", true, 300},
    {"refreshEvtMonthView at 500 events / one read of the 500 rows", "BM_RefreshEvtMonthView/500", "BM_TableRead/500",
     false, 10},
    {"the same without daily events / one read of the 500 rows", "BM_RefreshEvtMonthView_NoDaily/500",
     "BM_TableRead/500", false, 10},
    {"the same, a month without events / one read of the 500 rows", "BM_RefreshEvtMonthView_EmptyMonth/500",
     "BM_TableRead/500", false, 10},
    {"the same, the file changed before each / one read of the 500 rows", "BM_RefreshEvtMonthView_Changed/500",
     "BM_TableRead/500", false, 10},
    {"alert-time selection at 500 events / one read of the 500 rows", "BM_EarliestAlertTime/500", "BM_TableRead/500",
     false, 5},
    {"the same, every event daily / one read of the 500 rows", "BM_EarliestAlertTime_AllDaily/500",
     "BM_TableRead/500", false, 5},
    {"alert list at 500 events (63 alerts) / one read of the 500 rows", "BM_AlertList/500", "BM_TableRead/500",
     false, 2},
    {"its statements alone through the platform / one read of the 500 rows", "BM_AlertList_StatementsOnly/500",
     "BM_TableRead/500", false, 0},
    {"start-up at 50 events / one read of the 50 rows", "BM_StartUp/50", "BM_TableRead/50", false, 0},
    {"start-up at 500 events / one read of the 500 rows", "BM_StartUp/500", "BM_TableRead/500", false, 2},
    {"boot after a week off, 50 events / one read of the 50 rows", "BM_BootAfterAWeekOff/50", "BM_TableRead/50",
     false, 0},
    {"boot after a week off, 500 events / one read of the 500 rows", "BM_BootAfterAWeekOff/500",
     "BM_TableRead/500", false, 4},
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("reminderCtrl.debug=false"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("lunar days where ICU's astronomical calendar differs from the tables: %d of %zu\n",
                disagreements(), spread().size() + grids().size());
    std::fflush(stdout);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nRatios (one run, same machine)\n");
    for (const Ratio &r : kRatios) {
        const auto a = reporter.secondsPerIteration.find(r.ours);
        const auto b = reporter.secondsPerIteration.find(r.yardstick);
        if (a == reporter.secondsPerIteration.end() || b == reporter.secondsPerIteration.end())
            continue;
        const double ratio = r.oursIsFaster ? b->second / a->second : a->second / b->second;
        if (r.target <= 0) { // a share, shown beside the pair it belongs to
            std::printf("  %-62s %9.1f\n", r.what, ratio);
            continue;
        }
        const bool met = r.oursIsFaster ? ratio >= r.target : ratio <= r.target;
        std::printf("  %-62s %9.1f  (target %s %g: %s)\n", r.what, ratio, r.oursIsFaster ? ">=" : "<=", r.target,
                    met ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
