// How long start-up synthesis takes: reading and rendering every file of data/sounds, against a
// reference measured in the same run, a plain table-free sine loop writing the same number of
// samples (the least any synthesizer could do). Ends with one line:
//   BENCH audio_library ms=… seconds_of_sound=… sine_ms=… ratio=…   (ratio = ms / sine_ms)
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "checked_reporter.h"
#include "platform/audio/clip_library.h"

namespace {

const char* kSounds = EMBER_DATA_DIR "/sounds";

double SecondsOfSound() {
    ember::ClipLibrary library;
    library.LoadFolder(kSounds);
    double seconds = 0;
    for (const std::string& name : library.Names()) seconds += library.Find(name)->Seconds();
    return seconds;
}

const double kSeconds = SecondsOfSound();

void LoadEverySound(benchmark::State& state) {
    for (auto _ : state) {
        ember::ClipLibrary library;
        auto problems = library.LoadFolder(kSounds);
        benchmark::DoNotOptimize(problems);
    }
    state.counters["seconds_of_sound"] = kSeconds;
}

void PlainSineReference(benchmark::State& state) {
    auto samples = std::size_t(kSeconds * ember::kSampleRate);
    for (auto _ : state) {
        std::vector<float> out(samples);
        for (std::size_t i = 0; i < samples; ++i)
            out[i] = float(std::sin(2 * std::numbers::pi * 440.0 * double(i) / ember::kSampleRate));
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(LoadEverySound)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PlainSineReference)->Unit(benchmark::kMillisecond)->MinTime(2.0);

class Summary : public ember::CheckedReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        CheckedReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_name.function_name == "LoadEverySound") load_ = run.GetAdjustedRealTime();
            if (run.run_name.function_name == "PlainSineReference") sine_ = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (load_ > 0 && sine_ > 0)
            std::printf("BENCH audio_library ms=%.1f seconds_of_sound=%.1f sine_ms=%.1f ratio=%.2f\n", load_, kSeconds,
                        sine_, load_ / sine_);
    }

private:
    double load_ = 0, sine_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Summary reporter;
    return ember::RunBenchmarks(argc, argv, reporter);
}
