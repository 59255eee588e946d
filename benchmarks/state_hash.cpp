// What the state hash of a kept run costs: the real level with N enemies of its kinds copied on
// a ring round the mage and started, hashed whole (every object, every reflected field, every
// live effect) as the run keeper hashes it at the end of each game second.
//
// The reference, in the same process: the engine's frame with the same crowd (0.02 s of game
// time, no drawing), the mean of 50 frames timed at set-up. `of_a_second` is the hash's time
// over the 50 frames of the game second it closes.
//   taskset -c 3 ./bench state_hash
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/replay/replay.h"
#include "checked_reporter.h"
#include "enemies/simple_enemie.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"
#include "player/player_life.h"
#include "waves/enemie_generator.h"

namespace ember {
namespace {

constexpr float kFrame = 0.02f;
constexpr int kFramesASecond = 50;
// The level's own kinds, bosses aside (their deaths move the waves on).
constexpr const char* kKinds[] = {"TinyZombie", "Zombie", "Skeleton", "TinyOrc", "Orc", "MountainOrc",
                                  "OrcShaman", "Imp", "Demon", "Wraith", "MagmaBrute"};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

class Crowd {
public:
    explicit Crowd(int n) {
        EngineConfig config;
        config.dataDir = EMBER_DATA_DIR;
        config.settings = std::make_unique<MemorySettingsStorage>();
        config.echoLog = false;
        engine_ = std::make_unique<Engine>(std::move(config));
        engine_->Rng().Seed(1);
        std::vector<std::string> problems;
        if (!engine_->LoadScene("level", problems) || !problems.empty()) {
            error_ = problems.empty() ? "no level" : problems[0];
            return;
        }
        Scene& scene = *engine_->ActiveScene();
        Object* mage = scene.FindByPath("Player");
        Object* waves = scene.FindByPath("Waves");
        if (!mage || !waves) {
            error_ = "the level has no Player or Waves";
            return;
        }
        mage->Find<PlayerLife>()->maxlife = 1e30f;
        waves->Find<EnemieGenerator>()->tinyZInterval = 1e9f;
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            const ObjectRef enemy = scene.Instantiate(scene.FindTemplate(kKinds[i % kKindCount]), {7.5f * std::cos(a), 7.5f * std::sin(a)});
            enemy->SetParent(waves);
            enemy->GetComponent<SimpleEnemie>()->life = 1e30f;
        }
        engine_->Frame(0);
        using Clock = std::chrono::steady_clock;
        const Clock::time_point t = Clock::now();
        for (int f = 0; f < kFramesASecond; ++f) engine_->Frame(kFrame);
        secondSeconds_ = std::chrono::duration<double>(Clock::now() - t).count();
    }

    const std::string& Error() const { return error_; }
    Scene& TheScene() { return *engine_->ActiveScene(); }
    double SecondSeconds() const { return secondSeconds_; }

private:
    std::unique_ptr<Engine> engine_;
    double secondSeconds_ = 0;  // the 50 frames timed at set-up
    std::string error_;
};

Crowd& CrowdOf(int n) {
    static std::map<int, std::unique_ptr<Crowd>> crowds;
    std::unique_ptr<Crowd>& c = crowds[n];
    if (!c) c = std::make_unique<Crowd>(n);
    return *c;
}

void Hash(benchmark::State& state) {
    Crowd& crowd = CrowdOf(static_cast<int>(state.range(0)));
    if (!crowd.Error().empty()) return state.SkipWithError(crowd.Error().c_str());
    using Clock = std::chrono::steady_clock;
    std::uint64_t h = 0;
    const Clock::time_point t = Clock::now();
    for (auto _ : state) {
        h ^= RunStateHash(crowd.TheScene());
        benchmark::DoNotOptimize(h);
    }
    const double each = std::chrono::duration<double>(Clock::now() - t).count() / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = crowd.SecondSeconds() * 1e3 / kFramesASecond;
    state.counters["of_a_second"] = each / crowd.SecondSeconds();
}

BENCHMARK(Hash)->Arg(0)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ember

int main(int argc, char** argv) {
    ember::CheckedReporter reporter;
    return ember::RunBenchmarks(argc, argv, reporter);
}
