// Throughput of the lunar conversion: SolarDate::ToChineseDate over a spread
// of dates and over the 42-day grids of the navigable months, with the plain
// algorithm (loops over the lookups) beside it for comparison.
#include "ChineseDate.h"
#include "LunarPlain.h"
#include "SolarDate.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Every 37th day of the convertible range 1901-12-19..2079-02-01.
const std::vector<SolarDate> &Spread()
{
    // Built once, at the first call, which the benchmarks make before their timed loops.
    static const std::vector<SolarDate> dates = [] {
        std::vector<SolarDate> v;
        const SolarDate last(2079, 2, 1);
        // Runs while d is not past last, so last itself would be included.
        for (SolarDate d(1901, 12, 19); !last.IsPrior(d); d.AdjustDays(37))
            v.push_back(d);
        return v;
    }();
    return dates;
}

// The 42 days from the Sunday on or before the first of each month of
// 2015..2077, one grid after the other.
const std::vector<SolarDate> &Grids()
{
    static const std::vector<SolarDate> dates = [] {
        std::vector<SolarDate> v;
        // A known Sunday, the anchor for finding weekdays by counting days.
        const SolarDate sunday(2000, 1, 2);
        for (int y = 2015; y <= 2077; ++y) {
            for (int m = 1; m <= 12; ++m) {
                SolarDate d(y, m, 1);
                // Steps back to the Sunday: 1 January 2015 is 5478 days after the anchor, 5478 % 7
                // = 4, so its grid starts on 28 December 2014. The + 7 keeps the remainder from
                // being negative for a day before the anchor.
                d.AdjustDays(-(((d.Diff(sunday) % 7) + 7) % 7));
                for (int i = 0; i < 42; ++i, d.AdjustDays(1))
                    v.push_back(d);
            }
        }
        return v;
    }();
    return dates;
}

void BM_ToChineseDate_Spread(benchmark::State &state)
{
    const std::vector<SolarDate> &dates = Spread();
    for (auto _ : state) {
        for (const SolarDate &d : dates) {
            // Both the return value and the filled object are kept alive, or the compiler could
            // drop the conversion.
            ChineseDate out;
            benchmark::DoNotOptimize(d.ToChineseDate(out));
            benchmark::DoNotOptimize(out);
        }
    }
    // An iteration converts the whole spread, so the rate is given per date.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
}
BENCHMARK(BM_ToChineseDate_Spread);

void BM_ToChineseDate_MonthGrid(benchmark::State &state)
{
    const std::vector<SolarDate> &dates = Grids();
    // 63 years of 12 months give 756 grids.
    const size_t grids = dates.size() / 42;
    size_t g = 0;
    for (auto _ : state) {
        const SolarDate *grid = &dates[g * 42];
        for (int i = 0; i < 42; ++i) {
            ChineseDate out;
            benchmark::DoNotOptimize(grid[i].ToChineseDate(out));
            benchmark::DoNotOptimize(out);
        }
        // Goes on to the next month each iteration and wraps after the last, so the time is an
        // average over different months.
        g = g + 1 == grids ? 0 : g + 1;
    }
    state.SetItemsProcessed(state.iterations() * 42);
    state.SetLabel("one 42-day grid per iteration");
}
BENCHMARK(BM_ToChineseDate_MonthGrid);

// Same dates and same loop as BM_ToChineseDate_Spread, so the two rates compare directly.
void BM_ToChineseDate_Plain_Spread(benchmark::State &state)
{
    const std::vector<SolarDate> &dates = Spread();
    for (auto _ : state) {
        for (const SolarDate &d : dates) {
            ChineseDate out;
            benchmark::DoNotOptimize(LunarPlain::ToChineseDate(d, out));
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
}
BENCHMARK(BM_ToChineseDate_Plain_Spread);

void BM_ToSolarDate_Spread(benchmark::State &state)
{
    std::vector<ChineseDate> lunar;
    // The step is the loop condition: it ends when AdjustDays returns false, and the starting date
    // itself is not in the list.
    for (ChineseDate c(1901, 1, 1); c.AdjustDays(37);)
        lunar.push_back(c);
    for (auto _ : state) {
        for (const ChineseDate &c : lunar)
            benchmark::DoNotOptimize(c.ToSolarDate());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lunar.size()));
}
BENCHMARK(BM_ToSolarDate_Spread);

} // namespace

BENCHMARK_MAIN();
