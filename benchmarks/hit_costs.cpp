// What N hits in one frame cost the scene, piece by piece, and N kills: a hit's effects (the
// level's own DamagePopup, FireballSparks and FireballImpact1, asked for as a hit asks), their
// start and, once the game clock has passed their time, their removal; a kill's copy of the
// BloodPuddle template asked to go later, the copies' starts and their removal. Each phase is
// timed on its own, over the same cycle; per hit is the phase's time / N, on average and in the
// fastest cycle (the steadier figure on a shared machine).
//   taskset -c 3 ./bench hit_costs
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "checked_reporter.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember {
namespace {

enum class Phase { Effects, EffectStarts, EffectRemoval, Copy, RemoveLater, Starts, Removal, Count };

class Hits {
public:
    Hits() {
        EngineConfig config;
        config.dataDir = EMBER_DATA_DIR;
        config.settings = std::make_unique<MemorySettingsStorage>();
        config.echoLog = false;
        engine_ = std::make_unique<Engine>(std::move(config));
        std::vector<std::string> problems;
        if (!engine_->LoadScene("level", problems) || !problems.empty())
            error_ = problems.empty() ? "no level" : problems[0];
        scene_ = engine_->ActiveScene();
        if (!scene_) return;
        popUp_ = scene_->FindTemplate("DamagePopup");
        sparks_ = scene_->FindTemplate("FireballSparks");
        sound_ = scene_->FindTemplate("FireballImpact1");
        puddle_ = scene_->FindTemplate("BloodPuddle");
        if (!popUp_ || !sparks_ || !sound_ || !puddle_) error_ = "the level lacks a hit's templates";
        // The level's own starts, and the removals they ask for (its intro's).
        engine_->Frame(0);
        for (int f = 0; f < 50; ++f) engine_->Clock().BeginFrame(GameClock::kMaxRealFrame);
        scene_->RunRemovals();
    }

    const std::string& Error() const { return error_; }

    // One cycle of n hits; returns the seconds `timed` took.
    double Cycle(int n, Phase timed) {
        using Clock = std::chrono::steady_clock;
        const HandleScope scope(*scene_);
        GameClock& clock = engine_->Clock();
        const std::size_t before = scene_->ObjectCount();
        clock.BeginFrame(0.02f);
        double seconds[static_cast<int>(Phase::Count)] = {};
        Clock::time_point t = Clock::now();
        const auto lap = [&](Phase p) {
            const Clock::time_point now = Clock::now();
            seconds[static_cast<int>(p)] = std::chrono::duration<double>(now - t).count();
            t = now;
        };
        EffectStore& effects = scene_->Effects();
        const auto at = [](int i) { return Vec2{static_cast<float>(i % 100) * 0.1f, static_cast<float>(i / 100) * 0.1f}; };
        for (int i = 0; i < n; ++i) {
            effects.Play(popUp_, at(i), {1}, 3, "3");
            effects.Play(sparks_, at(i), {1, true});
            effects.Play(sound_, {0, 0}, {2});
        }
        lap(Phase::Effects);
        effects.Start();
        lap(Phase::EffectStarts);
        made_.clear();
        for (int i = 0; i < n; ++i) made_.push_back(scene_->Instantiate(puddle_, at(i)));
        lap(Phase::Copy);
        for (const ObjectRef& puddle : made_) scene_->Remove(*puddle, 2);
        lap(Phase::RemoveLater);
        scene_->RunStarts();
        lap(Phase::Starts);
        for (int f = 0; f < 25; ++f) clock.BeginFrame(GameClock::kMaxRealFrame);
        t = Clock::now();
        effects.RemoveDue(clock.Time());
        lap(Phase::EffectRemoval);
        scene_->RunRemovals();
        lap(Phase::Removal);
        if (scene_->ObjectCount() != before || effects.Numbers().size() + effects.Bursts().size() + effects.Sounds().size() > 0)
            error_ = "copies or effects outlived their removal";
        return seconds[static_cast<int>(timed)];
    }

private:
    std::unique_ptr<Engine> engine_;
    Scene* scene_ = nullptr;
    TemplateRef popUp_, sparks_, sound_, puddle_;
    std::vector<ObjectRef> made_;
    std::string error_;
};

Hits& TheHits() {
    static Hits hits;
    return hits;
}

void HitPhase(benchmark::State& state, Phase phase) {
    Hits& hits = TheHits();
    const int n = static_cast<int>(state.range(0));
    double total = 0, best = 1e30;
    for (auto _ : state) {
        const double seconds = hits.Cycle(n, phase);
        total += seconds;
        best = std::min(best, seconds);
        state.SetIterationTime(seconds);
        if (!hits.Error().empty()) {
            state.SkipWithError(hits.Error().c_str());
            break;
        }
    }
    if (state.iterations() == 0) return;
    state.counters["ns_per_hit"] = total * 1e9 / static_cast<double>(state.iterations()) / n;
    // The fastest cycle: what the work costs when nothing else shares the core.
    state.counters["best_ns_per_hit"] = best * 1e9 / n;
}

BENCHMARK_CAPTURE(HitPhase, effects, Phase::Effects)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HitPhase, effect_starts, Phase::EffectStarts)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HitPhase, effect_removal, Phase::EffectRemoval)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HitPhase, kill_copy, Phase::Copy)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HitPhase, kill_remove_later, Phase::RemoveLater)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HitPhase, kill_starts, Phase::Starts)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HitPhase, kill_removal, Phase::Removal)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ember

int main(int argc, char** argv) {
    ember::CheckedReporter reporter;
    return ember::RunBenchmarks(argc, argv, reporter);
}
