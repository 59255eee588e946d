// What every benchmark must show to pass: a benchmark that stopped with an error (its scene did
// not load: SkipWithError) or that measured nothing (no iteration, no time) makes the program
// exit 1, so that a broken benchmark cannot print zeros and succeed. The programs' own
// reporters (their BENCH lines) are made from this one; the others run with it as it is. The two
// programs of their own (full_run, scene_frame) exit 1 the same way.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ember {

class CheckedReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Of a benchmark's aggregates (its repetitions) the mean and the median must show a time;
            // a spread may well be 0.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean" && run.aggregate_name != "median")
                continue;
            ++measured_;
            if (run.error_occurred) failures_.push_back(run.benchmark_name() + ": " + run.error_message);
            else if (run.iterations == 0 || !(run.GetAdjustedRealTime() > 0))
                failures_.push_back(run.benchmark_name() + ": measured nothing");
        }
    }

    // 0 when every benchmark that ran measured something; otherwise 1, each failure on stderr
    // (a filter that matches no benchmark is one).
    int ExitCode() const {
        if (measured_ == 0) std::fprintf(stderr, "no benchmark ran\n");
        for (const std::string& f : failures_) std::fprintf(stderr, "FAILED %s\n", f.c_str());
        return measured_ == 0 || !failures_.empty() ? 1 : 0;
    }

private:
    int measured_ = 0;
    std::vector<std::string> failures_;
};

// A benchmark program's main: runs what the command line names, reported through `reporter`.
inline int RunBenchmarks(int argc, char** argv, CheckedReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.ExitCode();
}

// How the programs of their own stop when a scene did not load or nothing was measured.
[[noreturn]] inline void FailBenchmark(const char* program, const std::string& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: FAILED %s\n", program, why.c_str());
    std::exit(1);
}

}  // namespace ember
