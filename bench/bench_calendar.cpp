#include "CCalendar.h"

#include <benchmark/benchmark.h>

// One redraw of the 42 cells with their labels: a new host date forces it.
// Run for a month near the lunar reference year, for the last month, whose
// conversions walk the most lunar years, and for a month with leap-month
// days (April 2023, in leap month 2).
static void BM_MonthGridRefresh(benchmark::State &state)
{
    const int year = static_cast<int>(state.range(0));
    const int month = static_cast<int>(state.range(1));
    CCalendar cal;
    cal.InitCurDate(year, month, 5);
    int day = 5;
    for (auto _ : state) {
        day = day == 5 ? 6 : 5;
        cal.setmCurDate(year, month, day);
    }
}
BENCHMARK(BM_MonthGridRefresh)->Args({2024, 3})->Args({2077, 12})->Args({2023, 4});

// One step of month navigation (selection, redraw, signals), back and forth.
static void BM_MonthNavigation(benchmark::State &state)
{
    CCalendar cal;
    cal.InitCurDate(2024, 3, 5);
    bool forward = true;
    for (auto _ : state) {
        forward ? cal.goToNxtMon() : cal.goToPreMon();
        forward = !forward;
    }
}
BENCHMARK(BM_MonthNavigation);

BENCHMARK_MAIN();
