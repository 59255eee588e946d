// What the scattered wood costs a frame of the level: the level as it ships (the scatter over
// its whole field and the starting clearing) against the same level with both switched off
// before they run, in the same run, taking turns. A round loads the level seeded, lets 3 s of
// game time pass (the opening glide is over), then times 250 frames of 0.02 s: the game's step
// (starts, physics, frame steps, routines), the draw list (the walk over every object, culling,
// frames of the atlas) and the GL draw offscreen with glFinish. The mage stands in its clearing
// and cannot die; the waves come as in play.
//
// Ends with one line per variant, medians of the rounds:
//   BENCH level_scenery forest=1 objects=… drawn=… step_ms=… list_ms=… gl_ms=… frame_ms=… draws=…
// and one with the ratio of the frame with the wood to the frame without. Then the level as it
// ships with a crowd of 20,000 of the level's enemies piled on the mage (set on its spot after
// the 3 s, given a life that outlasts the run), timed over fewer frames, one round:
//   BENCH level_scenery crowd=20000 objects=… drawn=… step_ms=… list_ms=… gl_ms=… frame_ms=… draws=…
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checked_reporter.h"
#include "enemies/simple_enemie.h"
#include "platform/device/device.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"
#include "platform/render/atlas.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite_sheet.h"
#include "platform/render/text.h"
#include "player/player_life.h"

namespace ember {
namespace {

constexpr int kRounds = 3;
constexpr int kFrames = 250;
constexpr int kCrowd = 20000;
constexpr int kCrowdFrames = 50;
constexpr const char* kCrowdKinds[] = {"TinyZombie", "Zombie", "Skeleton", "TinyOrc", "Orc", "MountainOrc",
                                       "OrcShaman", "Imp", "Demon", "Wraith", "MagmaBrute"};
constexpr float kFrame = 0.02f;

// Nothing is kept between runs of the benchmark.
struct Screen {
    std::unique_ptr<Device> device;
    GlRenderer renderer;
    Atlas atlas;
    Font font;
    SceneArt art;
};

Screen& TheScreen() {
    static Screen* screen = [] {
        auto* s = new Screen;
        DeviceOptions options;
        options.offscreen = true;
        options.vsync = false;
        options.audio = false;
        std::string error;
        std::vector<std::string> warnings, problems;
        s->device = OpenDevice(options, error, warnings);
        if (!s->device || !s->renderer.Init(error)) {
            std::fprintf(stderr, "level_scenery needs an offscreen GL ES 2 surface: %s\n", error.c_str());
            std::exit(1);
        }
        if (!s->atlas.Build(LoadSpriteFolder(std::string(EMBER_DATA_DIR) + "/sprites", problems), problems) ||
            !s->font.Load(std::string(EMBER_BUILD_DATA_DIR) + "/" + kDefaultFontFile, error)) {
            std::fprintf(stderr, "level_scenery: the art did not load\n");
            std::exit(1);
        }
        s->art = {&s->atlas, s->renderer.AddTexture(s->atlas.image(), TextureFilter::Pixels), &s->font,
                  s->renderer.AddTexture(s->font.Atlas(), TextureFilter::Smooth)};
        return s;
    }();
    return *screen;
}

struct Figures {
    double step = 0, list = 0, gl = 0;  // milliseconds per frame
    std::size_t objects = 0, drawn = 0;
    int draws = 0;
};

std::map<std::pair<bool, int>, Figures> gFigures;  // (forest, round)
Figures gCrowd;

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Level(benchmark::State& state) {
    const bool forest = state.range(0) != 0;
    Screen& screen = TheScreen();
    EngineConfig config;
    config.dataDir = EMBER_DATA_DIR;
    config.settings = std::make_unique<MemorySettingsStorage>();
    config.echoLog = false;
    Engine engine(std::move(config));
    engine.SetScreenSize(screen.device->DrawableSize());
    engine.Rng().Seed(7);
    std::vector<std::string> problems;
    if (!engine.LoadScene("level", problems)) {
        state.SkipWithError("the level did not load");
        return;
    }
    Scene& scene = *engine.ActiveScene();
    if (!forest)
        for (const char* scenery : {"Forest", "Clearing"}) scene.FindByPath(scenery)->SetActive(false);
    PlayerLife& life = *scene.FindByPath("Player")->Find<PlayerLife>();
    life.maxlife = life.life = 1e9f;
    for (float t = 0; t < 3; t += kFrame) engine.Frame(kFrame);
    const int crowd = int(state.range(2));
    if (crowd > 0) {
        Object* mage = scene.FindByPath("Player");
        Object* waves = scene.FindByPath("Waves");
        for (int i = 0; i < crowd; ++i) {
            const ObjectRef enemy = scene.Instantiate(scene.FindTemplate(kCrowdKinds[i % std::size(kCrowdKinds)]),
                                                      mage->Position());
            enemy->SetParent(waves);
            enemy->GetComponent<SimpleEnemie>()->life = 1e30f;
        }
        for (int i = 0; i < 25; ++i) engine.Frame(kFrame);  // the first fireballs meet the pile
    }

    SceneRenderer view(screen.art);
    DrawList list;
    Figures f;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.Frame(kFrame);
        const auto t1 = Clock::now();
        const CameraView camera = view.Build(scene, list);
        const auto t2 = Clock::now();
        screen.renderer.Draw(list, camera);
        glFinish();
        const auto t3 = Clock::now();
        f.step += Ms(t1 - t0);
        f.list += Ms(t2 - t1);
        f.gl += Ms(t3 - t2);
        f.drawn += list.sprites.size();
    }
    const double n = double(state.iterations());
    f.step /= n;
    f.list /= n;
    f.gl /= n;
    f.drawn = std::size_t(double(f.drawn) / n);
    f.objects = scene.ObjectCount();
    f.draws = screen.renderer.LastDrawCalls();
    (crowd > 0 ? gCrowd : gFigures[{forest, int(state.range(1))}]) = f;
    state.counters["frame_ms"] = f.step + f.list + f.gl;
    state.counters["objects"] = double(f.objects);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Figures MedianFigures(bool forest) {
    std::vector<double> step, list, gl;
    Figures m;
    for (int round = 0; round < kRounds; ++round) {
        const Figures& f = gFigures[{forest, round}];
        step.push_back(f.step);
        list.push_back(f.list);
        gl.push_back(f.gl);
        m.objects = f.objects;
        m.drawn = f.drawn;
        m.draws = f.draws;
    }
    m.step = Median(step);
    m.list = Median(list);
    m.gl = Median(gl);
    return m;
}

}  // namespace
}  // namespace ember

int main(int argc, char** argv) {
    using namespace ember;
    for (int round = 0; round < kRounds; ++round)
        for (int forest : {1, 0})
            benchmark::RegisterBenchmark("level", Level)
                ->ArgNames({"forest", "round", "crowd"})
                ->Args({forest, round, 0})
                ->Iterations(kFrames)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("level", Level)
        ->ArgNames({"forest", "round", "crowd"})
        ->Args({1, 0, kCrowd})
        ->Iterations(kCrowdFrames)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CheckedReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (gCrowd.objects > 0) {
        const Figures& c = gCrowd;
        std::printf(
            "BENCH level_scenery crowd=%d objects=%zu drawn=%zu step_ms=%.3f list_ms=%.3f gl_ms=%.3f frame_ms=%.3f "
            "draws=%d\n",
            kCrowd, c.objects, c.drawn, c.step, c.list, c.gl, c.step + c.list + c.gl, c.draws);
    }
    if (gFigures.size() < std::size_t(2 * kRounds)) return reporter.ExitCode();
    double frames[2] = {};
    for (bool forest : {true, false}) {
        const Figures f = MedianFigures(forest);
        frames[forest] = f.step + f.list + f.gl;
        std::printf(
            "BENCH level_scenery forest=%d objects=%zu drawn=%zu step_ms=%.3f list_ms=%.3f gl_ms=%.3f "
            "frame_ms=%.3f draws=%d\n",
            int(forest), f.objects, f.drawn, f.step, f.list, f.gl, frames[forest], f.draws);
    }
    std::printf("BENCH level_scenery ratio=%.3f\n", frames[1] / frames[0]);
    return reporter.ExitCode();
}
