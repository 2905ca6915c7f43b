// The catch-up decision over a full table (500 events) in memory: it runs at
// boot, at each day change and at each clock jump. A repeating event is
// searched back day by day to its last served alert, so the yearly kind, served
// up to a year ago, is the common worst; a yearly event on 29 February served
// eight years ago is the bound.
#include "CEvent.h"
#include "CMissedReminders.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kEvents = 500;
const QDateTime kNow(QDate(2024, 3, 4), QTime(12, 0));

std::vector<std::unique_ptr<CEvent>> events(int kind, const QDate &firstStart, const QDate &served)
{
    std::vector<std::unique_ptr<CEvent>> list;
    for (int i = 0; i < kEvents; ++i) {
        auto e = std::make_unique<CEvent>();
        const QDateTime start(firstStart.addDays(kind == CEvent::EVERY_YEAR && i % 2 ? 0 : i % 300),
                              QTime(i % 24, (i * 7) % 60));
        e->setStartDateTime(start);
        e->setRemindDateTime(start.addSecs(-300));
        e->setEndDateTime(start.addSecs(3600));
        e->setRepeatSet(kind);
        e->setTriggeredDateOfRepeatEvt(served);
        e->setRemindAgainDateTime(start.addSecs(-300));
        list.push_back(std::move(e));
    }
    return list;
}

void run(benchmark::State &state, const std::vector<std::unique_ptr<CEvent>> &list)
{
    for (auto _ : state) {
        int owed = 0;
        for (const auto &e : list)
            owed += CMissedReminders::decide(*e, kNow).action != CMissedReminders::Nothing;
        benchmark::DoNotOptimize(owed);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}

void BM_DailyServedYesterday(benchmark::State &state)
{
    run(state, events(CEvent::EVERY_DAY, QDate(2023, 1, 1), QDate(2024, 3, 3)));
}

void BM_YearlyServedLastYear(benchmark::State &state)
{
    run(state, events(CEvent::EVERY_YEAR, QDate(2020, 4, 1), QDate(2023, 3, 31)));
}

void BM_LeapDayServedEightYearsAgo(benchmark::State &state)
{
    run(state, events(CEvent::EVERY_YEAR, QDate(2016, 2, 29), QDate(2016, 2, 28)));
}

} // namespace

BENCHMARK(BM_DailyServedYesterday)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearlyServedLastYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeapDayServedEightYearsAgo)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
