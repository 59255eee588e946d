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

const char* kHelp = R"(Emberwood: survive the night in the ember wood.

Usage: emberwood [options]

  --help                 this text
  --scene NAME           the scene to start in (a name from data/scenes, or a file path;
                         default: the first scene of data/scenes/scenes.json)
  --headless             run without a window or sound, as fast as the machine allows
  --seconds S            headless: how many seconds of real time to simulate (default 60)
  --script FILE          headless: run a scenario file (below); exit code 0 when every
                         expect held, 1 when one failed, 2 when a line could not be run
  --screenshot FILE.png  run the scene headless (frames of 0.02 s) to --at seconds, then
                         draw that frame offscreen into FILE.png (no display needed)
  --at SECONDS           when the screenshot is taken (default 1)
  --size WxH             screen pixels: the window's size, or the headless screen's
                         (default 540x960, a portrait phone; 960x540 is landscape)
  --seed N               seed the random numbers (every run differs without it)
  --dev                  a developer's run: the game's development lines go to stderr, and
                         the level shows the developer's corner (its game-speed buttons:
                         halt, normal, 32 times as fast); a scenario sees what a player sees
                         unless it is run with --dev too
  --settings FILE        keep the stored settings (best time, volume) in FILE instead of
                         $XDG_DATA_HOME/emberwood/settings.json (~/.local/share/emberwood/)
  --data DIR             the data directory (scenes, sprites, sounds)

Scenario files: one command per line; a line starting with # (or " # " later in a line)
is a comment.
  seed N                 seed the random numbers
  frame S                real seconds per frame (default 0.02)
  load NAME              load a scene by name from data/scenes, or a file path
  run S                  advance S real seconds in frames
  frames N               advance N frames
  speed S                set the game speed (0 halts, 1 normal, 32 fastest)
  get OBJ:Component.field       print a field: OBJ:Component.field = VALUE
  get OBJ.position|active|activeInHierarchy|tag|name|rotation|childCount
  set OBJ:Component.field VALUE set a field (or an object's position, active, rotation, tag)
  call OBJ:Component.method [ARG]  call a method or start a routine by name
  press OBJ              tap the interface button on OBJ
  touch down X Y | touch move X Y | touch up   a finger, in screen pixels from the bottom-left
                         corner, y up (the default screen is 540 x 960)
  key AXIS VALUE         hold a raw keyboard axis ("Horizontal", "Vertical") at VALUE
  spawn TEMPLATE X Y     copy a template into the scene
  count tag TAG | count children OBJ | count objects   print a count
  expect LEFT OP RIGHT   OP: == != < <= > >=; LEFT a field or a count; RIGHT a value or a
                         field; on failure print file, line, expression and actual value, exit 1
  log                    print the development-log lines since the last `log`
  screen W H [T R B L]   the screen's size in pixels, as a phone turned round gives it, and
                         what its notch, status bar and home bar cover at the top, right,
                         bottom and left (default none): the interface lays out again inside
                         the rest; screenshots take this size
  screenshot FILE.png    draw the current frame offscreen into a PNG (a path from the
                         current directory)
  pixel X Y [== #rrggbb | != #rrggbb]   the current frame's colour at X Y (screen pixels
                         from the bottom-left corner), printed, or checked like an expect
                         (a few steps of difference per channel pass)

OBJ: a path of names from the scene root (Canvas/HealthBar), #TAG (the active object with
that tag) or @Component (the one object that carries that component). A field path may go on
through references: @Contador:Contador.dtxt.text. Values print as: reals with up to 9
significant digits, true/false, (x, y), "text", and references as the object's path or none.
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
        std::cout << kHelp;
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
