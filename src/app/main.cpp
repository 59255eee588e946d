// Emberwood: the command line, then the game in a window, a headless run, a screenshot of one,
// or a scenario file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/offscreen_frames.h"
#include "app/options.h"
#include "app/run_loop.h"
#include "app/scenario.h"
#include "app/window.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace {

using namespace ember;

// The command line; the scenario runner adds what scenario files can say.
const char* kOptions = R"(Emberwood: survive the night in the ember wood.

Usage: emberwood [options]

  --help                 this text
  --scene NAME           the scene to start in (a name from data/scenes, or a file path;
                         default: the first scene of data/scenes/scenes.json)
  --headless             run without a window or sound, as fast as the machine allows
  --seconds S            headless: how many seconds of real time to simulate (default 60,
                         at most 1000000)
  --script FILE          headless: run a scenario file (below); exit code 0 when every
                         expect held, 1 when one failed, 2 when a line could not be run
  --screenshot FILE.png  run the scene headless (frames of 0.02 s) to --at seconds, then
                         draw that frame offscreen into FILE.png (no display needed)
  --at SECONDS           when the screenshot is taken (default 1, at most 1000000)
  --size WxH             screen pixels: the window's size, or the headless screen's
                         (default 540x960, a portrait phone; 960x540 is landscape)
  --seed N               seed the random numbers, 0 to 4294967295 (every run differs
                         without it)
  --dev                  a developer's run: the game's development lines go to stderr, and
                         the level shows the developer's corner (its game-speed buttons:
                         halt, normal, 32 times as fast); a scenario sees what a player sees
                         unless it is run with --dev too
  --settings FILE        keep the stored settings (best time, volume) in FILE instead of
                         $XDG_DATA_HOME/emberwood/settings.json (~/.local/share/emberwood/)
  --data DIR             the data directory (scenes, sprites, sounds)

)";

int RunHeadless(Engine& engine, const Options& options) {
    FixedFrames host(std::lround(options.seconds / FixedFrames::kFrameSeconds));
    const long long frames = RunFrames(engine, host);
    Scene* scene = engine.ActiveScene();
    std::printf("ran %lld frames headless; scene \"%s\" holds %zu objects\n", frames,
                scene ? scene->Name().c_str() : "none", scene ? scene->ObjectCount() : 0);
    return 0;
}

int RunScreenshot(Engine& engine, const Options& options) {
    FixedFrames host(std::lround(options.screenshotAt / FixedFrames::kFrameSeconds));
    RunFrames(engine, host);
    OffscreenFrames frames(options.dataDir);
    std::string error;
    if (!frames.Save(engine, options.screenshot, error)) {
        std::cerr << "emberwood: no screenshot: " << error << "\n";
        return 1;
    }
    return 0;
}

int RunScript(Engine& engine, const Options& options) {
    OffscreenFrames frames(options.dataDir);
    ScenarioRunner runner(engine);
    runner.screenshot = [&](const std::string& path, std::string& error) { return frames.Save(engine, path, error); };
    runner.capture = [&](Image& frame, std::string& error) { return frames.Capture(engine, frame, error); };
    return runner.RunFile(options.script);
}

int RunWindowed(Engine& engine, const Options& options) {
    DeviceOptions device;
    device.width = options.width;
    device.height = options.height;
    return RunWindow(engine, device, options.dataDir);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::cerr << "emberwood: " << error << "\nTry emberwood --help\n";
        return 2;
    }
    if (options.help) {
        std::cout << kOptions << ScenarioRunner::Help();
        return 0;
    }
    EngineConfig config;
    config.dataDir = options.dataDir;
    if (!options.settingsPath.empty()) config.settings = std::make_unique<FileSettingsStorage>(options.settingsPath);
    Engine engine(std::move(config));
    engine.Log().SetDeveloperRun(options.dev);
    if (options.seed) engine.Rng().Seed(*options.seed);
    engine.SetScreenSize({float(options.width), float(options.height)});

    if (!options.script.empty()) return RunScript(engine, options);
    std::vector<std::string> problems;
    const std::string scene = !options.scene.empty() ? options.scene
                              : engine.SceneList().empty() ? "level" : engine.SceneList().front();
    if (!engine.LoadScene(scene, problems)) {
        std::cerr << "emberwood: the scene \"" << scene << "\" did not load:\n";
        for (const std::string& p : problems) std::cerr << "  " << p << "\n";
        return 2;
    }
    if (!options.screenshot.empty()) return RunScreenshot(engine, options);
    if (options.headless) return RunHeadless(engine, options);
    return RunWindowed(engine, options);
}
