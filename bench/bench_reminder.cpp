// The library's costs that the device feels, each beside a yardstick in the
// same run: the lunar conversion beside ICU's Chinese calendar, the month
// marks and the alert selection beside one plain read of the whole table.
// Ratios of those pairs are printed after the table of timings; absolute
// times drift on shared machines, the ratios much less.
#include "ChineseDate.h"
#include "SolarDate.h"

#include <QDate>

#include <benchmark/benchmark.h>
#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <cstdio>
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
// differs from the tables on a few days whose new moon falls within
// minutes of midnight; those are counted, not held against either.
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
// Ratios
// ---------------------------------------------------------------------------

// Keeps the seconds per iteration of every benchmark it reports.
class KeepingReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> secondsPerIteration;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            secondsPerIteration[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                run.real_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

struct Ratio
{
    const char *what;
    const char *ours;
    const char *yardstick;
    bool oursIsFaster; // the target is a speed-up, not a bound on the cost
    double target;
};

const Ratio kRatios[] = {
    {"lunar conversion of a date, throughput ours/ICU", "BM_Lunar_OneDate", "BM_Lunar_OneDate_ICU", true, 300},
    {"lunar conversion of a month grid, throughput ours/ICU", "BM_Lunar_MonthGrid", "BM_Lunar_MonthGrid_ICU", true, 300},
};

} // namespace

int main(int argc, char **argv)
{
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
        const bool met = r.oursIsFaster ? ratio >= r.target : ratio <= r.target;
        std::printf("  %-62s %9.1f  (target %s %g: %s)\n", r.what, ratio, r.oursIsFaster ? ">=" : "<=", r.target,
                    met ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
