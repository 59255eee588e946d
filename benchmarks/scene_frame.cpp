// The level's frame with a crowd: the real level scene (the wand, its fireballs, sparks and
// sounds, the pop-ups, the puddles, the interface) with N enemies of the level's eleven kinds
// set on a ring 7.5 units round the mage. The mage stands still and cannot die; the enemies are
// given a life that outlasts the run, so that all N of them reach the mage and stay in the pile
// while every fireball hits them all, each hit with its pop-up, sparks and impact sound. The
// wave director spawns nothing of its own.
//
// Each frame is 0.02 s of game time (one physics step): the engine's frame, the mixer filling
// that much sound, and the draw list built (the world through the camera, the interface), on
// one core. Two phases: `approaching`, the first 2 s (frames 0 to 99), while the ring closes in,
// and `piled`, frames 300 to 399, with every enemy on the mage. Set-up is the copying of the N
// enemies and their first frame (their starts); peak memory is the process's at the end of the
// game's run.
//
// The reference, in the same process: a bare loop over plain arrays of the same N positions that
// makes the same chase, builds one uniform grid, counts the enemies in the wand's reach and
// fills as many quads as the game's draw list held in the same frame. `ratio` is game / bare.
//
// Each N runs in its own process (for its own peak memory). Pin it to one core:
//   taskset -c 3 ./bench scene_frame [N ...]
// Lines:
//   BENCH scene_frame n=20000 phase=piled frame_ms_p50=… frame_ms_p99=… setup_ms=… objects=… rss_mb=…
//   BENCH scene_frame n=20000 phase=bare approaching_ms_p50=… piled_ms_p50=… approaching_ratio=… ratio=…
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bare_grid.h"
#include "checked_reporter.h"
#include "enemies/simple_enemie.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/audio/mixer_sound_player.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"
#include "platform/render/atlas.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite_sheet.h"
#include "platform/render/text.h"
#include "player/player_life.h"
#include "waves/enemie_generator.h"

namespace ember {
namespace {

constexpr float kFrame = 0.02f;
constexpr int kApproachEnd = 100;  // frames 0..99: the first 2 s
constexpr int kPileBegin = 300;
constexpr int kPileEnd = 400;
constexpr float kRing = 7.5f;  // the slowest kind (1.3 units a second) arrives by frame 289
constexpr int kMixFrames = static_cast<int>(kFrame * kSampleRate);

struct Kind {
    const char* name;
    float speed;  // as the level's data has it, for the bare loop's chase
};
// The level's own kinds, bosses aside (their deaths move the waves on).
constexpr Kind kKinds[] = {{"TinyZombie", 2.4f}, {"Zombie", 1.6f}, {"Skeleton", 3.2f}, {"TinyOrc", 3.1f},
                           {"Orc", 2.1f},        {"MountainOrc", 1.4f}, {"OrcShaman", 2.6f}, {"Imp", 3.4f},
                           {"Demon", 2.4f},      {"Wraith", 3.6f},  {"MagmaBrute", 1.3f}};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

Vec2 RingPlace(int i, int n) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    const float r = kRing + 0.5f * static_cast<float>(i % 7) / 7.0f;
    return {r * std::cos(a), r * std::sin(a)};
}

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

struct Phase {
    std::vector<double> ms;
    std::size_t objects = 0;
    double P(double q) const {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        const std::size_t i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(v.size()))) - 1;
        return v[std::min(i, v.size() - 1)];
    }
};

struct GameRun {
    double setupMs = 0;
    Phase approaching, piled;
    std::vector<std::size_t> sprites, quads;  // per frame, what the draw list held
    double rssMb = 0;
};

[[noreturn]] void Fail(const std::string& why) { FailBenchmark("scene_frame", why); }

GameRun RunGame(int n) {
    const std::string data = EMBER_DATA_DIR;
    EngineConfig config;
    config.dataDir = data;
    config.settings = std::make_unique<MemorySettingsStorage>();
    config.echoLog = false;
    Engine engine(std::move(config));
    engine.Rng().Seed(1);

    std::vector<std::string> problems;
    ClipLibrary clips;
    for (const std::string& p : clips.LoadFolder(data + "/sounds")) problems.push_back(p);
    Atlas atlas;
    atlas.Build(LoadSpriteFolder(data + "/sprites", problems), problems);
    Font font;
    std::string fontError;
    if (!font.Load(std::string(EMBER_BUILD_DATA_DIR) + "/" + kDefaultFontFile, fontError)) problems.push_back(fontError);
    if (!engine.LoadScene("level", problems) || !problems.empty()) Fail(problems.empty() ? "no level" : problems[0]);
    Mixer mixer(2);
    MixerSoundPlayer player(clips, mixer);
    engine.SetSound(&player);
    SceneRenderer renderer({&atlas, 1, &font, 2});
    DrawList list;
    std::vector<float> sound(static_cast<std::size_t>(kMixFrames) * 2);

    Scene& scene = *engine.ActiveScene();
    Object* mage = scene.FindByPath("Player");
    Object* waves = scene.FindByPath("Waves");
    if (!mage || !waves) Fail("the level has no Player or Waves");
    mage->Find<PlayerLife>()->maxlife = 1e30f;
    waves->Find<EnemieGenerator>()->tinyZInterval = 1e9f;

    GameRun run;
    const Clock::time_point setup = Clock::now();
    for (int i = 0; i < n; ++i) {
        const TemplateRef kind = scene.FindTemplate(kKinds[i % kKindCount].name);
        const ObjectRef enemy = scene.Instantiate(kind, RingPlace(i, n));
        enemy->SetParent(waves);  // as the wave director keeps its spawns
        enemy->GetComponent<SimpleEnemie>()->life = 1e30f;
    }
    engine.Frame(0);
    run.setupMs = MsSince(setup);

    for (int f = 0; f < kPileEnd; ++f) {
        const Clock::time_point t = Clock::now();
        engine.Frame(kFrame);
        mixer.Mix(sound.data(), kMixFrames);
        renderer.Build(scene, list);
        const double ms = MsSince(t);
        if (f < kApproachEnd) run.approaching.ms.push_back(ms);
        if (f >= kPileBegin) run.piled.ms.push_back(ms);
        if (f == kApproachEnd - 1) run.approaching.objects = scene.ObjectCount();
        if (f == kPileEnd - 1) run.piled.objects = scene.ObjectCount();
        run.sprites.push_back(list.sprites.size());
        run.quads.push_back(list.interface.size());
    }
    engine.SetSound(nullptr);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    run.rssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

// The same chase, one grid and the same quad fill, on plain arrays.
class Bare {
public:
    explicit Bare(int n) {
        for (int i = 0; i < n; ++i) {
            const Vec2 p = RingPlace(i, n);
            x_.push_back(p.x);
            y_.push_back(p.y);
            speed_.push_back(kKinds[i % kKindCount].speed);
        }
    }

    void Frame(std::size_t sprites, std::size_t quads) {
        const std::size_t n = x_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 p = MoveTowards({x_[i], y_[i]}, {0, 0}, speed_[i] * kFrame);
            x_[i] = p.x;
            y_[i] = p.y;
        }
        grid_.Build(x_, y_);
        inReach_ = grid_.Count({0, 0.6f}, 6.5f) + grid_.Count({0, 0.3f}, 0.32f);
        // Every quad written whole each frame, as the draw list is.
        sprites_.clear();
        for (std::size_t i = 0; i < sprites; ++i) {
            SpriteDraw d;
            d.texture = 1;
            d.region = {static_cast<int>(i % 64), 0, 16, 16};
            d.position = {x_[i % n], y_[i % n]};
            d.size = {1, 1};
            d.pivot = {0.5f, 1};
            d.tint = {1, 1, 1, 0.5f};
            d.layer = DrawLayer::Effects;
            d.sortY = d.position.y;
            sprites_.push_back(d);
        }
        quads_.clear();
        for (std::size_t i = 0; i < quads; ++i) {
            ScreenQuad q;
            q.texture = 2;
            q.region = {static_cast<int>(i % 64), 0, 8, 12};
            q.min = {static_cast<float>(i % 540), static_cast<float>(i % 960)};
            q.size = {8, 12};
            q.tint = {1, 0.9f, 0.8f, 0.5f};
            quads_.push_back(q);
        }
    }

    long InReach() const { return inReach_; }

private:
    std::vector<float> x_, y_, speed_;
    bench::BareGrid grid_{0.8f, 0.4f};
    long inReach_ = 0;
    std::vector<SpriteDraw> sprites_;
    std::vector<ScreenQuad> quads_;
};

struct BareRun {
    Phase approaching, piled;
};

BareRun RunBare(int n, const GameRun& game) {
    Bare bare(n);
    BareRun run;
    for (int f = 0; f < kPileEnd; ++f) {
        const std::size_t i = static_cast<std::size_t>(f);
        const Clock::time_point t = Clock::now();
        bare.Frame(game.sprites[i], game.quads[i]);
        const double ms = MsSince(t);
        if (f < kApproachEnd) run.approaching.ms.push_back(ms);
        if (f >= kPileBegin) run.piled.ms.push_back(ms);
    }
    if (bare.InReach() < 0) Fail("impossible");  // keeps the counting alive
    return run;
}

void Measure(int n) {
    const GameRun game = RunGame(n);
    const BareRun bare = RunBare(n, game);
    const auto line = [&](const char* name, const Phase& p, std::size_t first, std::size_t last) {
        std::size_t sprites = 0, quads = 0;
        for (std::size_t f = first; f < last; ++f) {
            sprites += game.sprites[f];
            quads += game.quads[f];
        }
        std::printf("n=%-6d %-11s p50 %9.3f ms  p99 %9.3f ms  %7.1f ns/enemy  sprites %7zu  interface quads %7zu  "
                    "objects %7zu\n",
                    n, name, p.P(0.5), p.P(0.99), p.P(0.5) * 1e6 / n, sprites / (last - first), quads / (last - first),
                    p.objects);
    };
    line("approaching", game.approaching, 0, kApproachEnd);
    line("piled", game.piled, kPileBegin, kPileEnd);
    std::printf("n=%-6d bare        approaching p50 %7.3f ms  piled p50 %7.3f ms | set-up %.1f ms, peak %.0f MB\n", n,
                bare.approaching.P(0.5), bare.piled.P(0.5), game.setupMs, game.rssMb);
    for (const auto& [name, p] : {std::pair{"approaching", &game.approaching}, std::pair{"piled", &game.piled}}) {
        std::printf("BENCH scene_frame n=%d phase=%s frame_ms_p50=%.3f frame_ms_p99=%.3f setup_ms=%.1f objects=%zu "
                    "rss_mb=%.0f\n",
                    n, name, p->P(0.5), p->P(0.99), game.setupMs, p->objects, game.rssMb);
    }
    std::printf("BENCH scene_frame n=%d phase=bare approaching_ms_p50=%.3f piled_ms_p50=%.3f approaching_ratio=%.2f "
                "ratio=%.2f\n",
                n, bare.approaching.P(0.5), bare.piled.P(0.5), game.approaching.P(0.5) / bare.approaching.P(0.5),
                game.piled.P(0.5) / bare.piled.P(0.5));
}

}  // namespace
}  // namespace ember

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1000, 5000, 20000, 50000};
    for (int n : sizes) {
        if (n <= 0) {
            std::fprintf(stderr, "usage: scene_frame [N ...]  (N > 0 enemies; default 1000 5000 20000 50000)\n");
            return 2;
        }
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            ember::Measure(n);
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    }
    return 0;
}
