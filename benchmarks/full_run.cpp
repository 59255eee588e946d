// The autopilot's whole run, headless, at game speed 32 (the developer's fast button, pressed
// again after each pick): the level from its first frame to the run's end, as `emberwood --bot
// --speed 32` plays it, and the same run at game speed 1 for a reference (at 32 a frame is 0.64 s
// of game time and the autopilot, looking once a frame, falls much sooner). Then the level at
// speed 32 with a crowd kept alive: 1,000, 5,000 and 20,000 enemies of the eleven kinds that
// cannot die, spread round the mage (who cannot die either) as the run begins, for a minute of
// game time while the autopilot kites them and the waves go on.
//
// For each: game seconds simulated per wall second (the autopilot's looks included), and the CPU
// time of the engine's frame (input, starts, physics, frame steps, routines, removals), p50 and
// p99 over the run's frames. One line says how the run went, then its BENCH line:
//   full_run: speed 32, 0 enemies kept: 86 frames, 32.6 game s, 0.10 wall s, ended by death
//   BENCH full_run enemies=… frame_ms_p50=… frame_ms_p99=… sim_speed=…
// (the reference at speed 1 has `speed=1` in its BENCH line).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/bot_run.h"
#include "app/game_art.h"
#include "checked_reporter.h"
#include "enemies/simple_enemie.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"
#include "player/player_life.h"
#include "report/run_report.h"

namespace ember {
namespace {

constexpr float kSpeed = 32;
constexpr float kCrowdSeconds = 60;  // game seconds each crowd is played
constexpr std::uint32_t kSeed = 1;

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::size_t(std::lround(p * double(v.size() - 1)))];
}

// The crowd: `n` enemies round the mage, 6 to 30 units off, their kinds in turn, unkillable.
void KeepAlive(Scene& scene, int n) {
    const char* kinds[] = {"TinyZombie", "Zombie", "Skeleton", "TinyOrc", "Orc", "MountainOrc",
                           "OrcShaman", "Imp", "Demon", "Wraith", "MagmaBrute"};
    Object* waves = scene.FindByPath("Waves");
    Object* mage = scene.FindByPath("Player");
    mage->Find<PlayerLife>()->maxlife = 1e9f;
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> angle(0, 360), distance(6, 30);
    for (int i = 0; i < n; ++i) {
        const TemplateRef kind = scene.FindTemplate(kinds[i % 11]);
        const ObjectRef enemy = scene.Instantiate(kind, Rotate({distance(random), 0}, angle(random)));
        enemy->SetParent(waves);
        enemy->Find<SimpleEnemie>()->life = 1e9f;
    }
}

void Run(const Atlas& atlas, int crowd, float speed) {
    EngineConfig config;
    config.dataDir = EMBER_DATA_DIR;
    config.settings = std::make_unique<MemorySettingsStorage>();
    config.echoLog = false;
    Engine engine(std::move(config));
    engine.Rng().Seed(kSeed);
    std::vector<std::string> problems;
    if (!engine.LoadScene("level", problems))
        FailBenchmark("full_run", "the level did not load: " + (problems.empty() ? std::string("no reason given") : problems.front()));
    if (crowd > 0) KeepAlive(*engine.ActiveScene(), crowd);
    BotRun run(atlas, {*ParseProfile("damage"), kSeed, crowd > 0 ? kCrowdSeconds : 0, speed});
    const RunReport* report = run.Play(engine);
    if (!report || run.Frames() == 0 || run.FrameMilliseconds().empty()) FailBenchmark("full_run", "the run measured nothing");
    const double game = report->Seconds();
    const auto& ms = run.FrameMilliseconds();
    const char* ended = report->ended != RunEnd::None ? EnumName(report->ended) : "the time limit";
    std::printf("full_run: speed %g, %d enemies kept: %lld frames, %.1f game s, %.2f wall s, ended by %s\n", speed, crowd,
                run.Frames(), game, run.WallSeconds(), ended);
    std::printf("BENCH full_run %senemies=%d frame_ms_p50=%.3f frame_ms_p99=%.3f sim_speed=%.1f\n",
                speed == kSpeed ? "" : "speed=1 ", crowd, Percentile(ms, 0.5), Percentile(ms, 0.99),
                run.WallSeconds() > 0 ? game / run.WallSeconds() : 0);
    std::fflush(stdout);
}

}  // namespace
}  // namespace ember

// `full_run 0 1000`: only those crowds, at speed 32 (./test plays the smallest so).
int main(int argc, char** argv) {
    using namespace ember;
    std::vector<int> crowds;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const long n = std::strtol(argv[i], &end, 10);
        if (*argv[i] == '\0' || *end != '\0' || n < 0 || n > 1000000) {
            std::fprintf(stderr, "usage: full_run [CROWD ...]  (0 to 1000000 enemies kept; default: the run at speed 1, then 0 1000 5000 20000)\n");
            return 2;
        }
        crowds.push_back(int(n));
    }
    GameArt art;
    std::vector<std::string> problems;
    if (!art.Load(std::string(EMBER_DATA_DIR) + "/sprites", DefaultFontFile(), problems))
        FailBenchmark("full_run", "the sprites did not load");
    if (crowds.empty()) {
        Run(art.atlas, 0, 1);
        crowds = {0, 1000, 5000, 20000};
    }
    for (int crowd : crowds) Run(art.atlas, crowd, kSpeed);
    return 0;
}
