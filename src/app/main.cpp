// Emberwood: the command line, the headless loop and the scenario runner.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/scenario.h"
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
  --seed N               seed the random numbers (every run differs without it)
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
  screenshot FILE.png    draw the current frame into a PNG

OBJ: a path of names from the scene root (Canvas/HealthBar), #TAG (the active object with
that tag) or @Component (the one object that carries that component). A field path may go on
through references: @Contador:Contador.dtxt.text. Values print as: reals with up to 9
significant digits, true/false, (x, y), "text", and references as the object's path or none.
)";

int RunHeadless(Engine& engine, const Options& options) {
    const int frames = static_cast<int>(options.seconds / 0.02f);
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i) engine.Frame(0.02f);
    Scene* scene = engine.ActiveScene();
    std::printf("ran %d frames headless; scene \"%s\" holds %zu objects\n", frames,
                scene ? scene->Name().c_str() : "none", scene ? scene->ObjectCount() : 0);
    return 0;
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
    if (options.seed) engine.Rng().Seed(*options.seed);

    if (!options.script.empty()) {
        ScenarioRunner runner(engine);
        return runner.RunFile(options.script);
    }
    std::vector<std::string> problems;
    const std::string scene = !options.scene.empty() ? options.scene
                              : engine.SceneList().empty() ? "level" : engine.SceneList().front();
    if (!engine.LoadScene(scene, problems)) {
        std::cerr << "emberwood: the scene \"" << scene << "\" did not load:\n";
        for (const std::string& p : problems) std::cerr << "  " << p << "\n";
        return 2;
    }
    if (!options.headless)
        std::cout << "The game window is not part of this build yet; running headless instead.\n";
    return RunHeadless(engine, options);
}
