#include "CCalendar.h"

#include <benchmark/benchmark.h>

// One redraw of the 42 cells with their labels: a new host date forces it.
static void BM_MonthGridRefresh(benchmark::State &state)
{
    CCalendar cal;
    cal.InitCurDate(2024, 3, 5);
    int day = 5;
    for (auto _ : state) {
        day = day == 5 ? 6 : 5;
        cal.setmCurDate(2024, 3, day);
    }
}
BENCHMARK(BM_MonthGridRefresh);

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

// The same redraw at the far end of the range, where each conversion walks
// the most lunar years from its reference day.
static void BM_MonthGridRefreshLastMonth(benchmark::State &state)
{
    CCalendar cal;
    cal.InitCurDate(2077, 12, 5);
    int day = 5;
    for (auto _ : state) {
        day = day == 5 ? 6 : 5;
        cal.setmCurDate(2077, 12, day);
    }
}
BENCHMARK(BM_MonthGridRefreshLastMonth);

BENCHMARK_MAIN();
