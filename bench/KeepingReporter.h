#ifndef KEEPINGREPORTER_H
#define KEEPINGREPORTER_H

// The console reporter that also keeps the seconds per iteration of every
// benchmark it reports (the median of repeated runs), by name and, where
// the benchmark has them, "/arguments", so that a program can print the
// ratios of its measures to its yardstick.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class KeepingReporter : public benchmark::ConsoleReporter
{
public:
    KeepingReporter()
        : ConsoleReporter(OO_None)
    {
    }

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

#endif
