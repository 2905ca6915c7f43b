// The iCalendar import's bounds: how long a hostile file takes to be
// refused (the zone and event-rule bombs that libical alone would run for
// minutes), and what the check costs beside the plan of an ordinary file.
#include "CIcsBounds.h"
#include "CIcsImporter.h"

#include <QDate>

#include <benchmark/benchmark.h>

namespace {

QByteArray calendar(const QByteArray &body)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//bench//EN\r\n" + body + "END:VCALENDAR\r\n";
}

QByteArray vevent(int i, const QByteArray &rule, const QByteArray &zone = "Asia/Shanghai")
{
    const QByteArray day = QDate(2030, 1, 1).addDays(i).toString(QStringLiteral("yyyyMMdd")).toLatin1();
    return "BEGIN:VEVENT\r\nUID:e" + QByteArray::number(i) + "\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:e"
           + QByteArray::number(i) + "\r\nDTSTART;TZID=" + zone + ":" + day + "T090000\r\n"
           + (rule.isEmpty() ? QByteArray() : "RRULE:" + rule + "\r\n") + "END:VEVENT\r\n";
}

const QByteArray kZoneBomb = calendar(
    "BEGIN:VTIMEZONE\r\nTZID:Bomb\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nRRULE:FREQ=SECONDLY\r\n"
    "TZOFFSETFROM:+0800\r\nTZOFFSETTO:+0800\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
    + vevent(0, QByteArray(), "Bomb"));
const QByteArray kEventBomb = calendar(vevent(0, "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30"));

QByteArray weekly(int n)
{
    QByteArray body;
    for (int i = 0; i < n; ++i)
        body += vevent(i, "FREQ=WEEKLY;BYDAY=MO,WE,FR");
    return calendar(body);
}

void refused(benchmark::State &state, const QByteArray &text)
{
    for (auto _ : state) {
        const CIcsImporter::Plan p = CIcsImporter::plan(text);
        if (p.ok)
            state.SkipWithError("the bomb was accepted");
        benchmark::DoNotOptimize(p.message);
    }
}

void BM_ZoneBombRefused(benchmark::State &state) { refused(state, kZoneBomb); }
void BM_EventRuleBombRefused(benchmark::State &state) { refused(state, kEventBomb); }

// The plan of 120 weekly events on three days each (360 store events).
void BM_PlanWeekly120(benchmark::State &state)
{
    const QByteArray text = weekly(120);
    for (auto _ : state) {
        const CIcsImporter::Plan p = CIcsImporter::plan(text);
        if (!p.ok)
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(p.items.size());
    }
}

// The bounds check alone over the parsed tree of the same file.
void BM_BoundsCheckWeekly120(benchmark::State &state)
{
    const QByteArray text = weekly(120);
    icalcomponent *root = icalparser_parse_string(text.constData());
    for (auto _ : state)
        benchmark::DoNotOptimize(CIcsBounds::check(root));
    icalcomponent_free(root);
}

} // namespace

BENCHMARK(BM_ZoneBombRefused)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventRuleBombRefused)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanWeekly120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoundsCheckWeekly120)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
