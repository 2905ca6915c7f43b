// iCalendar import and export of 500 mixed events beside KDE's
// KCalendarCore loading and saving the same calendar in the same run: the
// yardstick of a reader that does not split rules into the store's repeats.
// The ratios are printed after the table of timings.
#include "CClock.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CIcsExporter.h"
#include "CIcsImporter.h"
#include "TestDb.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <KCalendarCore/ICalFormat>
#include <KCalendarCore/MemoryCalendar>

#include <benchmark/benchmark.h>

#include "KeepingReporter.h"

#include <cstdio>

namespace {

// 500 events as other programs write them: one-time, daily, weekly on one
// day and on weekdays, monthly, yearly, lunar, with alarms, EXDATEs, ends,
// in the device's zone, in UTC and in a zone with summer time.
QByteArray mixedCalendar(int events)
{
    QByteArray out = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//mixed//EN\r\n";
    // Chosen by i % 10, so each run of ten events holds one of each; the empty entries at 0 and 9
    // make one-time events.
    const char *rules[] = {"",
                           "RRULE:FREQ=DAILY\r\n",
                           "RRULE:FREQ=WEEKLY\r\n",
                           "RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR\r\n",
                           "RRULE:FREQ=MONTHLY;COUNT=24\r\n",
                           "RRULE:FREQ=YEARLY\r\n",
                           "RRULE:FREQ=DAILY;UNTIL=20250101T000000Z\r\n",
                           "RRULE:RSCALE=CHINESE;FREQ=YEARLY;SKIP=BACKWARD\r\n",
                           "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR\r\n",
                           ""};
    const char *zones[] = {"DTSTART;TZID=Asia/Shanghai:", "DTSTART:", "DTSTART;TZID=Europe/Zurich:"};
    for (int i = 0; i < events; ++i) {
        // The starts spread over 700 days, 1 January 2024 to 30 November 2025 at the latest. Event
        // 233 falls on day 699; event 234 wraps round to day 2 (702 % 700).
        const QDate day = QDate(2024, 1, 1).addDays(i * 3 % 700);
        const QByteArray date = day.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        // HHMMSS as a number: hours 10 to 21, minutes 0, 15, 30 or 45. Event 7 gives 100000 +
        // 70000 + 4500 = 174500, or 17:45:00. Starting from 100000 keeps it at six digits, with no
        // leading zero to lose.
        const QByteArray time = QByteArray::number(100000 + (i % 12) * 10000 + (i % 4) * 1500);
        // The test for 9 has to come first, because 9 % 5 is 4 as well. Of ten events, number 9 is
        // in Zurich, number 4 in UTC and the other eight in Shanghai.
        const int zone = i % 10 == 9 ? 2 : (i % 5 == 4 ? 1 : 0);
        // The doubled backslashes leave iCalendar's own escapes in the text, a line break and a
        // comma, so a reader has unescaping to do. Only the UTC form takes the final Z; the other
        // two name their zone in TZID.
        out += "BEGIN:VEVENT\r\nUID:bench-" + QByteArray::number(i) + "\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:事件 "
               + QByteArray::number(i) + "\r\nDESCRIPTION:第一行\\n第二行\\, 逗号\r\n" + zones[zone] + date + "T"
               + time.right(6) + (zone == 1 ? "Z" : "") + "\r\nDURATION:PT45M\r\n" + rules[i % 10];
        // The plain weekly events lose their second occurrence. An EXDATE must name the exact
        // start it removes, so it reuses the zone prefix and the time: event 2 starts on
        // 20240107T123000 and excludes 20240114T123000.
        if (i % 10 == 2)
            out += QByteArray(zones[zone]).replace("DTSTART", "EXDATE") + day.addDays(7).toString(QStringLiteral("yyyyMMdd")).toLatin1()
                   + "T" + time.right(6) + (zone == 1 ? "Z" : "") + "\r\n";
        // The alarm comes 5, 15 or 25 minutes before the start, by i % 3.
        out += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-PT" + QByteArray::number(5 + i % 3 * 10)
               + "M\r\nEND:VALARM\r\nEND:VEVENT\r\n";
    }
    return out + "END:VCALENDAR\r\n";
}

const QByteArray &calendarText()
{
    // Built on the first call and then shared, so the importer and KCalendarCore read identical
    // bytes. The benchmarks ask for it before their timed loops, which keeps the building out of
    // the figures.
    static const QByteArray text = mixedCalendar(500);
    return text;
}

// As many as the store holds once rules are split into its repeats.
const QByteArray &storableText()
{
    // The same events as the first 150 of calendarText(), since each event depends on its index
    // alone.
    static const QByteArray text = mixedCalendar(150);
    return text;
}

void BM_Import_Plan(benchmark::State &state)
{
    const QByteArray &text = calendarText();
    for (auto _ : state) {
        // The plan is made from the bytes alone, with no store connection, so this measures the
        // import without its database work.
        const CIcsImporter::Plan p = CIcsImporter::plan(text);
        benchmark::DoNotOptimize(p.items.size());
    }
}
BENCHMARK(BM_Import_Plan)->Unit(benchmark::kMillisecond);

// 150 of them into an empty store, in its one transaction; the store is
// emptied again between iterations, untimed.
void BM_Import_IntoStore150(benchmark::State &state)
{
    const QByteArray &text = storableText();
    TestDb db;
    CDbConnection &conn = CEvtManageAccess::connection(*db.manager);
    for (auto _ : state) {
        const CIcsReport r = CIcsImporter::importText(text, QStringLiteral("bench.ics"), conn);
        // A failed import ends the benchmark with its message; KeepingReporter then keeps no time
        // for it, and its ratio is not printed.
        if (!r.ok) {
            state.SkipWithError(r.message.toUtf8().constData());
            break;
        }
        state.PauseTiming();
        // Without this, the next iteration would import the same UIDs into a store that already
        // holds them, and would no longer measure an import into an empty one.
        db.exec(QStringLiteral("delete from evtListTable; delete from evtSeriesTable;"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Import_IntoStore150)->Unit(benchmark::kMillisecond);

void loadWithKCalendarCore(benchmark::State &state, const QByteArray &bytes)
{
    // Decoded once outside the loop, so the yardstick's time does not include the conversion from
    // UTF-8.
    const QString text = QString::fromUtf8(bytes);
    for (auto _ : state) {
        // A new calendar each time, so that no iteration loads into the events of the one before.
        // Creating and freeing it is part of the measured time.
        KCalendarCore::MemoryCalendar::Ptr cal(new KCalendarCore::MemoryCalendar(QTimeZone::systemTimeZone()));
        KCalendarCore::ICalFormat format;
        if (!format.fromString(cal, text))
            state.SkipWithError("KCalendarCore did not load the file");
        benchmark::DoNotOptimize(cal->rawEvents().size());
    }
}
void BM_KCalendarCore_Load(benchmark::State &state) { loadWithKCalendarCore(state, calendarText()); }
BENCHMARK(BM_KCalendarCore_Load)->Unit(benchmark::kMillisecond);
void BM_KCalendarCore_Load150(benchmark::State &state) { loadWithKCalendarCore(state, storableText()); }
BENCHMARK(BM_KCalendarCore_Load150)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State &state)
{
    TestDb db;
    CDbConnection &conn = CEvtManageAccess::connection(*db.manager);
    // The store is filled once, untimed; the loop then exports the same rows again and again.
    CIcsImporter::importText(storableText(), QStringLiteral("bench.ics"), conn);
    for (auto _ : state) {
        CIcsReport report;
        const QByteArray out = CIcsExporter::exportText(conn, report);
        benchmark::DoNotOptimize(out.size());
    }
    // Shown beside the timing, to be compared with the count BM_KCalendarCore_Save reports for its
    // calendar.
    state.counters["events"] = db.count();
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

// The calendar our export writes, loaded into KCalendarCore and saved by it.
void BM_KCalendarCore_Save(benchmark::State &state)
{
    TestDb db;
    CDbConnection &conn = CEvtManageAccess::connection(*db.manager);
    CIcsImporter::importText(storableText(), QStringLiteral("bench.ics"), conn);
    CIcsReport report;
    const QByteArray ours = CIcsExporter::exportText(conn, report);
    KCalendarCore::MemoryCalendar::Ptr cal(new KCalendarCore::MemoryCalendar(QTimeZone::systemTimeZone()));
    KCalendarCore::ICalFormat format;
    // Import, export and this load are preparation and stay untimed; only toString() in the loop
    // is measured.
    format.fromString(cal, QString::fromUtf8(ours));
    state.counters["events"] = cal->rawEvents().size();
    for (auto _ : state) {
        const QString out = format.toString(cal);
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(BM_KCalendarCore_Save)->Unit(benchmark::kMillisecond);

// One line of the closing table: the time of ours divided by that of yardstick. Both must be
// spelled exactly as the benchmark functions are, because they are the keys looked up in
// KeepingReporter. A target of 0 or less means that none is set.
struct Ratio
{
    const char *what;
    const char *ours;
    const char *yardstick;
    double target;
};

const Ratio kRatios[] = {
    {"import of 500 events, read and mapped / KCalendarCore's load", "BM_Import_Plan", "BM_KCalendarCore_Load", 2},
    {"import of 150 of them into the store / KCalendarCore's load of those", "BM_Import_IntoStore150",
     "BM_KCalendarCore_Load150", 0},
    {"export of those 150 as stored / KCalendarCore's save of the same calendar", "BM_Export", "BM_KCalendarCore_Save",
     1},
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Debug messages from both sides are switched off before anything runs, so that logging does
    // not enter the timings.
    QLoggingCategory::setFilterRules(QStringLiteral("reminderCtrl.debug=false\nkf.calendarcore.debug=false"));
    // Fixes the time CClock gives, so that results do not vary with the day of the run. It is the
    // morning of event 0's day, four hours before the 10:00 written for it.
    CClock::setNow(QDateTime(QDate(2024, 1, 1), QTime(6, 0)));
    // Takes the benchmark library's own flags out of argv; whatever is left over is reported as
    // unrecognized and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios (one run, same machine)\n");
    for (const Ratio &r : kRatios) {
        const auto a = reporter.secondsPerIteration.find(r.ours);
        const auto b = reporter.secondsPerIteration.find(r.yardstick);
        // Either side can be absent, when a filter left it out or it ended in an error. The ratio
        // is then skipped, with no division by a missing time.
        if (a == reporter.secondsPerIteration.end() || b == reporter.secondsPerIteration.end())
            continue;
        // Below 1 means ours is faster. With 30 ms against 20 ms the ratio is 1.50, which meets a
        // target of 2 and misses a target of 1. A missed target is only printed; the exit code
        // stays 0.
        const double ratio = a->second / b->second;
        if (r.target <= 0)
            std::printf("  %-62s %9.2f\n", r.what, ratio);
        else
            std::printf("  %-62s %9.2f  (target <= %g: %s)\n", r.what, ratio, r.target, ratio <= r.target ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
