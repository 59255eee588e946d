// Emberwood: the command line, then the game in a window, a headless run, a screenshot of one,
// or a scenario file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <chrono>
#include <optional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot/scenario_autopilot.h"
#include "app/bot_run.h"
#include "app/focus_pause.h"
#include "app/game_art.h"
#include "app/offscreen_frames.h"
#include "app/options.h"
#include "app/replay/record_file.h"
#include "app/replay/replay.h"
#include "app/replay/run_watch.h"
#include "app/run_loop.h"
#include "app/run_report_json.h"
#include "app/scenario.h"
#include "app/window.h"
#include "platform/files/regular_file.h"
#include "platform/public/engine/engine.h"
#include "platform/public/objects/scene.h"
#include "report/daily.h"
#include "report/run_report.h"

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
                         without it; 3657433088 to 3660365984 are the daily runs, one a day)
  --daily [DATE]         play the daily run of DATE (YYYY-MM-DD, UTC; today without one),
                         the same wood, waves, arrows and potions for every player that
                         day; the game takes DATE for today
  --dev                  a developer's run: the game's development lines go to stderr, and
                         the level shows the developer's corner (its game-speed buttons:
                         halt, normal, 32 times as fast); a scenario sees what a player sees
                         unless it is run with --dev too
  --settings FILE        keep the stored settings (best time, volume) in FILE instead of
                         $XDG_DATA_HOME/emberwood/settings.json (~/.local/share/emberwood/);
                         the run history, runs.json, lies beside it
  --data DIR             the data directory (scenes, sprites, sounds)

The autopilot (a headless run of the level played through the joystick and the cards):
  --bot                  play the level (or --scene) with the autopilot until the run ends
  --profile NAME         how it picks cards: health (health first), companions (companions
                         first), damage (damage first), random (the default) or always-KIND
                         (that card whenever shown: always-wolf, always-reload, ...); or a
                         scripted player that steers without looking and taps the first card
                         0.5 s into each offer: still (never steers), careless (a direction
                         from the seed held 1-3 s, then another), circle (a full turn every
                         10 s), runner-right, runner-up, runner-left, runner-down (one way,
                         3 degrees off that axis)
  --until SECONDS        end the run at this time on the survival clock (a "time limit")
  --speed S              the game speed held through the run (default 1; 32 is the developer's
                         fast button, pressed again after each pick)
  --report FILE.json     write the run report there; "-" prints it
  --record FILE          keep the run's record there (to replay it; tests/replays/ holds some)

Replays (a run record: the seed, the scene, and every input the run consumed, frame by frame;
docs/run_record.md):
  --replay FILE          play a run record (a saved replay, or a kept run.record) headless
                         and check its state hash every game second against the record's;
                         exit code 0 when every one held, 1 when the replay parted from the
                         record, 2 when the record is refused (made by another version of the
                         game, of another version of its scene, damaged, or too large)
  --watch FILE           watch a saved replay (or a run.record) in the window, with its sound,
                         at its own pace or 4 times as fast (tap the pace, or Enter), its state
                         hash checked as it goes; Close or Escape ends it. Exit code as --replay
  --until SECONDS        with --replay: stop after that many game seconds of the run
  --report FILE.json     with --replay: write the replayed run's report there; "-" prints it

)";

// Problems met while loading are printed and do not stop the run: the caller gets the art with
// whatever did load, never null. Callers keep it alive for as long as anything uses its atlas.
std::unique_ptr<GameArt> LoadedArt(const std::string& dataDir) {
    auto art = std::make_unique<GameArt>();
    std::vector<std::string> problems;
    art->Load(dataDir + "/sprites", DefaultFontFile(), problems);
    for (const std::string& p : problems) std::cerr << "emberwood: " << p << "\n";
    return art;
}

int RunHeadless(Engine& engine, const Options& options) {
    // The number of frames is fixed up front, not timed by a clock: at the 0.02 s that the help
    // text gives for screenshots, which use the same FixedFrames, the default 60 seconds come to
    // 60 / 0.02 = 3000 frames. Rounding keeps a quotient a hair under a whole number from losing a
    // frame.
    FixedFrames host(std::lround(options.seconds / FixedFrames::kFrameSeconds));
    const long long frames = RunFrames(engine, host);
    // Asked only after the frames have run, so the line reports the scene active at the end. No
    // active scene prints as "none" with 0 objects, and the exit code is still 0.
    Scene* scene = engine.ActiveScene();
    std::printf("ran %lld frames headless; scene \"%s\" holds %zu objects\n", frames,
                scene ? scene->Name().c_str() : "none", scene ? scene->ObjectCount() : 0);
    return 0;
}

// Steps the game to the wanted moment first and sets up the drawing afterwards, so just the one
// frame is rendered here: with the default --at 1 and frames of 0.02 s, that is after 50 frames. A
// frame that cannot be drawn or written gives exit code 1.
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
    std::unique_ptr<GameArt> art;
    // The atlas is loaded on the first request and kept in `art` for later ones, so a scenario
    // that never asks does not pay for the loading. The callbacks here hold references to this
    // function's locals and arguments, which works because RunFile returns before those go.
    AddAutopilot(runner, engine, [&]() -> const Atlas& {
        if (!art) art = LoadedArt(options.dataDir);
        return art->atlas;
    });
    runner.screenshot = [&](const std::string& path, std::string& error) { return frames.Save(engine, path, error); };
    runner.capture = [&](Image& frame, std::string& error) { return frames.Capture(engine, frame, error); };
    return runner.RunFile(options.script);
}

// The JSON goes to standard output for "-", to the file for any other path, and nowhere for an
// empty one, which counts as success. The result is the process's exit code: 0, or 1 when the file
// could not be written.
int WriteReport(const RunReport& report, const RunFacts& facts, const std::string& path) {
    const std::string text = RunReportJson(report, facts).dump(2) + "\n";
    if (path == "-") {
        std::cout << text;
    } else if (!path.empty()) {
        std::ofstream out(path);
        // An ofstream that did not open is already in a failed state, so the insertion's result
        // reports that case too.
        if (!(out << text)) {
            std::cerr << "emberwood: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}

// Null in three cases: no active scene, no object tagged "report", or a tagged object without a
// RunReport. RunReplay answers all three with exit code 2.
const RunReport* ReportOf(const Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    const ObjectRef holder = scene ? scene->FindWithTag("report") : ObjectRef();
    return holder ? holder->Find<RunReport>() : nullptr;
}

// Needs options.seed to be filled, which main sees to before a scene is loaded. Exit code 2 means
// that there is nothing to report on (an unknown profile, or no report in the scene), 1 that a
// file could not be written.
int RunBot(Engine& engine, const Options& options) {
    const std::optional<Profile> profile = ParseProfile(options.profile);
    if (!profile) {
        std::cerr << "emberwood: no profile \"" << options.profile << "\"; there are " << ProfileNames() << "\n";
        return 2;
    }
    const std::unique_ptr<GameArt> art = LoadedArt(options.dataDir);
    BotRun run(art->atlas, {*profile, *options.seed, options.until, options.speed});
    // Recording has to be switched on before Play, since the record written below is what was kept
    // during the run.
    if (!options.record.empty()) run.KeepRecord();
    const RunReport* report = run.Play(engine);
    // Written before the report is looked at, so a scene without a report still leaves its record
    // behind. The settings storage class serves here as a plain file writer.
    if (!options.record.empty() && !FileSettingsStorage(options.record).Write(run.Record().Text())) {
        std::cerr << "emberwood: cannot write " << options.record << "\n";
        return 1;
    }
    if (!report) {
        std::cerr << "emberwood: the scene has no run report (an object tagged \"report\" with a RunReport)\n";
        return 2;
    }
    const RunFacts facts{*options.seed, options.profile, run.TimeLimitReached(), run.Frames(), run.WallSeconds()};
    return WriteReport(*report, facts, options.report);
}

// A run record played again in an engine of its own, whose stored settings are the run's as
// it began (the player's own are left alone).
int RunReplay(const Options& options) {
    std::string text, error;
    // StartReplay runs only when the file could be read; otherwise an empty HeadlessReplay takes
    // its place. Either way a failure shows as a null `replay` with the reason in `error`, so the
    // one test below covers unreadable files and refused records alike.
    HeadlessReplay r = ReadRecordFile(options.replay, text, error) ? StartReplay(text, options.dataDir, error) : HeadlessReplay{};
    if (!r.replay) {
        std::cerr << "emberwood: " << options.replay << ": " << error << "\n";
        return 2;
    }
    Engine& engine = *r.engine;
    const Replay& replay = *r.replay;
    std::string summary;
    // The steady clock does not follow changes to the system time, so `wall` stays a real duration
    // even if the date is set during the replay.
    const auto start = std::chrono::steady_clock::now();
    const std::string parted = PlayHeadless(r, options.until, summary);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // An empty string means that the replay kept to its record. Otherwise the function ends here,
    // before the summary and the report, so a report is written only for a replay that held.
    if (!parted.empty()) {
        std::cerr << "emberwood: " << options.replay << ": " << parted << "\n";
        return 1;
    }
    std::printf("%s\n", summary.c_str());
    if (options.report.empty()) return 0;
    const RunReport* report = ReportOf(engine);
    if (!report) {
        std::cerr << "emberwood: the scene has no run report\n";
        return 2;
    }
    // The seed comes from the record, since --seed plays no part in a replay. RunBot puts its
    // time-limit flag in the third place; here a replay that is not done was stopped early by
    // --until, which amounts to the same.
    const RunFacts facts{replay.Record().header.seed, "replay", !replay.Done(), static_cast<long long>(replay.Played()), wall};
    return WriteReport(*report, facts, options.report);
}

// A saved run in the window, in an engine of its own as --replay plays it.
int RunWatchFile(const Options& options) {
    std::string error;
    const std::unique_ptr<RunWatch> watch = RunWatch::Open(options.watch, options.dataDir, error);
    // A record that does not open gives 2, as with --replay; a failure while it plays in the
    // window gives 1. Both steps report through the same `error`.
    if (!watch) {
        std::cerr << "emberwood: " << options.watch << ": " << error << "\n";
        return 2;
    }
    if (WatchInWindow(*watch, options.dataDir, error)) return 0;
    std::cerr << "emberwood: " << options.watch << ": " << error << "\n";
    return 1;
}

// Like RunBot, depends on main having filled options.seed. The kept run's path follows the
// settings file, so --settings moves both.
int RunWindowed(Engine& engine, const Options& options) {
    DeviceOptions device;
    device.width = options.width;
    device.height = options.height;
    return RunWindow(engine, device, options.dataDir, KeptRunFile(options), *options.seed);
}

}  // namespace

// Works in a fixed order: parse, check the paths, hand replays and watches off, build the engine,
// seed it, then load the scene and choose the way to run. Exit code 2 here stands for a command
// line, a path or a scene that cannot be used; past those checks the chosen run's own code is
// returned.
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
    if (const std::string refusal = PathRefusal(options); !refusal.empty()) {
        std::cerr << "emberwood: " << refusal << "\n";
        return 2;
    }
    // Both play in an engine of their own, so they leave before one is made here with the player's
    // settings and history. If both options are given, --replay wins.
    if (!options.replay.empty()) return RunReplay(options);
    if (!options.watch.empty()) return RunWatchFile(options);
    EngineConfig config;
    config.dataDir = options.dataDir;
    if (!options.settingsPath.empty()) {
        config.settings = std::make_unique<FileSettingsStorage>(options.settingsPath);
    } else if (options.bot) {
        config.settings = std::make_unique<MemorySettingsStorage>();  // the autopilot's best is not the player's
    }
    // An autopilot run keeps a history only when --settings names a file: --bot alone gets none,
    // while --bot --settings /tmp/a/s.json uses /tmp/a/runs.json.
    if (!options.settingsPath.empty() || !options.bot) config.history = std::make_unique<FileSettingsStorage>(HistoryFile(options));
    // Takes over the storages in `config`, so they must be in place by now.
    Engine engine(std::move(config));
    engine.Log().SetDeveloperRun(options.dev);
    // The first scene's generator is seeded with a seed that is known, so that a run that
    // begins there can be kept as its seed and its inputs.
    if (options.daily) {
        // A bare --daily arrives as -1 and becomes today. No given date can be mistaken for it, as
        // ParseOptions takes none before 1970-01-01.
        if (*options.daily < 0) options.daily = engine.UtcDay();
        engine.SetUtcDay(*options.daily);
        // Overwrites nothing the player chose: ParseOptions has already refused --daily together
        // with --seed.
        options.seed = DailySeed(*options.daily);
    }
    // Without --seed a number is drawn with the engine's generator, which is then seeded with that
    // very number. From here on options.seed is always set, as RunBot and RunWindowed need.
    if (!options.seed) options.seed = FreeSeed(engine.Rng());
    engine.Rng().Seed(*options.seed);
    engine.SetScreenSize({float(options.width), float(options.height)});

    // Leaves before the scene is chosen and loaded below, so --scene has no effect on a script.
    if (!options.script.empty()) return RunScript(engine, options);
    std::vector<std::string> problems;
    // --scene wins over everything else. Without it, --bot and --daily go straight to "level", as
    // does a start with an empty scene list; a plain start takes the first scene listed.
    const std::string scene = !options.scene.empty()                    ? options.scene
                              : options.bot || options.daily || engine.SceneList().empty() ? "level"
                                                                          : engine.SceneList().front();
    if (!engine.LoadScene(scene, problems)) {
        std::cerr << "emberwood: the scene \"" << scene << "\" did not load:\n";
        for (const std::string& p : problems) std::cerr << "  " << p << "\n";
        return 2;
    }
    if (!options.screenshot.empty()) return RunScreenshot(engine, options);
    // Has to be tested before `headless`, which ParseOptions also sets for --bot: the other way
    // round, RunHeadless would take every autopilot run. --screenshot comes ahead of both, so it
    // needs no --headless.
    if (options.bot) return RunBot(engine, options);
    if (options.headless) return RunHeadless(engine, options);
    return RunWindowed(engine, options);
}
