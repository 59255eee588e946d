// Loading a scene file of N top-level objects (a name, a tag, a position and a sprite each),
// against a reference measured in the same run: nlohmann's parser alone reading the same text
// (the least any loader could do). A loader that grows with N, not N², keeps the ratio flat as N
// grows; the last lines sum it up, one per N:
//   BENCH scene_load n=100000 ms=… per_object_us=… parse_ms=… ratio=…   (ratio = ms / parse_ms)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "checked_reporter.h"
#include "platform/loading/scene_loader.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"

namespace {

std::string SceneOf(int n) {
    std::string text = "{\"tags\": [\"Rock\"], \"objects\": [\n";
    for (int i = 0; i < n; ++i) {
        text += std::string(i ? ",\n" : "") + "  {\"name\": \"Stone" + std::to_string(i) +
                "\", \"tag\": \"Rock\", \"position\": [" + std::to_string(i % 100) + ", " +
                std::to_string(i / 100) + "], \"components\": {\"Sprite\": {\"image\": \"stone\"}}}";
    }
    return text + "\n]}\n";
}

const std::string& Text(int n) {
    static std::map<int, std::string> texts;
    auto it = texts.find(n);
    if (it == texts.end()) it = texts.emplace(n, SceneOf(n)).first;
    return it->second;
}

void LoadScene(benchmark::State& state) {
    const std::string& text = Text(int(state.range(0)));
    ember::EngineConfig config;
    config.echoLog = false;
    ember::Engine engine(std::move(config));
    for (auto _ : state) {
        ember::Scene& scene = engine.NewScene("stones");
        std::vector<std::string> problems;
        if (!ember::LoadSceneText(text, "stones.json", scene, problems))
            state.SkipWithError(problems.front().c_str());
    }
}

void ParseOnlyReference(benchmark::State& state) {
    const std::string& text = Text(int(state.range(0)));
    for (auto _ : state) {
        nlohmann::json j = nlohmann::json::parse(text, nullptr, true, true);
        benchmark::DoNotOptimize(j);
    }
}

BENCHMARK(LoadScene)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseOnlyReference)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

class Summary : public ember::CheckedReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        CheckedReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            const int n = std::stoi(run.run_name.args);
            if (name == "LoadScene") load_[n] = run.GetAdjustedRealTime();
            if (name == "ParseOnlyReference") parse_[n] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [n, ms] : load_) {
            const double parse = parse_[n];
            if (parse > 0 && ms > 0)
                std::printf("BENCH scene_load n=%d ms=%.1f per_object_us=%.2f parse_ms=%.1f ratio=%.2f\n", n,
                            ms, 1000 * ms / n, parse, ms / parse);
        }
    }

private:
    std::map<int, double> load_, parse_;
};

}  // namespace

int main(int argc, char** argv) {
    Summary reporter;
    return ember::RunBenchmarks(argc, argv, reporter);
}
