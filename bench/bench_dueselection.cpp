// The due selection at a full table (500 events) against one plain read of
// every row: the selection runs at every arming of the alert timer. The
// month marks of one grid from the same tables, for the mix with half of
// the events lunar, which are decided in memory.
#include "CClock.h"
#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CEvtRecord.h"
#include "olk_db.h"

#include <QBitArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kEvents = 500;
const QDate kDay(2024, 3, 4);
const int kAlerts[] = {5, 15, 30, 60, 1440};

struct Store {
    QTemporaryDir dir;
    QByteArray path;
    std::unique_ptr<CEvtManage> manager;
    olk_db_t *raw = nullptr;

    // kinds: the repeat kind of event i is kinds(i).
    template <typename Kinds>
    explicit Store(Kinds kinds)
    {
        path = dir.filePath(QStringLiteral("reminder.db")).toUtf8();
        qputenv("REMINDER_DB_PATH", path);
        manager.reset(new CEvtManage);
        manager->creatEvtTableIfNoHave();
        olk_db_new(&raw, path.constData());
        olk_open_db(raw);
        olk_write_to_db(raw, "begin;");
        for (int i = 0; i < kEvents; ++i) {
            CEvent e;
            const QDateTime start(kDay.addDays(i % 400 - 200), QTime(i % 24, (i * 7) % 60));
            const int mins = kAlerts[i % 5];
            e.setEvtTitle(QStringLiteral("event %1").arg(i));
            e.setEvtContent(QStringLiteral("content of event %1").arg(i));
            e.setStartDateTime(start);
            e.setRemindDateTime(start.addSecs(-60 * mins));
            e.setEndDateTime(start.addSecs(3600));
            e.setAlartMinsBeforeEvt(mins);
            e.setRepeatSet(kinds(i));
            e.setTriggeredDateOfRepeatEvt(e.getRemindDateTime().date().addDays(-1));
            e.setRemindAgainDateTime(e.getRemindDateTime());
            QStringList quoted;
            for (const QString &t : CEvtRecord::columnTexts(e))
                quoted << QLatin1Char('\'') + t + QLatin1Char('\'');
            olk_write_to_db(raw, QStringLiteral("insert into evtListTable values (NULL, %1);")
                                     .arg(quoted.join(QLatin1Char(',')))
                                     .toUtf8()
                                     .constData());
        }
        olk_write_to_db(raw, "commit;");
        CClock::setNow(QDateTime(kDay, QTime(6, 0)));
    }

    ~Store()
    {
        olk_db_release(raw);
        CClock::reset();
        qunsetenv("REMINDER_DB_PATH");
    }
};

int mixedKinds(int i)
{
    return i % 5;
}

// Every other event lunar, monthly and yearly alternately.
int halfLunar(int i)
{
    if (i % 2)
        return i % 5;
    return i % 4 ? CEvent::EVERY_LUNAR_MONTH : CEvent::EVERY_LUNAR_YEAR;
}

int dailyOnly(int)
{
    return CEvent::EVERY_DAY;
}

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
    const QDate gridStart = first.addDays(-(first.dayOfWeek() % 7));
    for (auto _ : state)
        benchmark::DoNotOptimize(CEvtManageAccess::datesHaveEvt(*store.manager, gridStart, 42));
    state.counters["marked"] = CEvtManageAccess::datesHaveEvt(*store.manager, gridStart, 42).count(true);
}
BENCHMARK_TEMPLATE(BM_MonthMarks, mixedKinds)->Name("BM_MonthMarksMixed");
BENCHMARK_TEMPLATE(BM_MonthMarks, halfLunar)->Name("BM_MonthMarksHalfLunar");

// Every row is due: nothing for a prefilter to leave out.
void BM_DueSelectionAllDaily(benchmark::State &state)
{
    Store store(dailyOnly);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.manager->getNeedRemindEvtListFromDBOfCurDate(kDay));
    state.counters["due"] = store.manager->getNeedRemindEvtListFromDBOfCurDate(kDay).size();
}
BENCHMARK(BM_DueSelectionAllDaily);

} // namespace

BENCHMARK_MAIN();
