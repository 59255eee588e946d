// The command line of emberwood (see --help).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ember {

struct Options {
    bool help = false;
    bool headless = false;
    bool dev = false;  // a developer's run: development lines on stderr, the developer's corner
    std::string scene;
    std::string script;
    std::string settingsPath;
    std::string dataDir;
    std::string screenshot;
    float screenshotAt = 1;
    float seconds = 60;
    // Screen pixels: the window's size in points, or the headless screen's; portrait by default.
    int width = 540;
    int height = 960;
    std::optional<std::uint32_t> seed;
    // The autopilot's run (--bot): its profile, the limit on the survival clock (0: none), the
    // game speed it holds, and where the run report goes ("-": standard output; empty: nowhere).
    bool bot = false;
    std::string profile = "random";
    float until = 0;
    float speed = 1;
    std::string report;
    std::string record;  // --bot: where the run's record goes
    // --replay FILE: a run record played headless, checked against its state hashes; --until
    // and --report as for the autopilot. --watch FILE: a saved run played in the window.
    std::string replay;
    std::string watch;
};

// Fills `options` from the arguments; false and a message on a bad argument.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

// The stored settings' file: --settings, else the player's own (DefaultSettingsPath).
std::string SettingsFile(const Options& options);
// Where the window keeps the run on: run.record beside the stored settings.
std::string KeptRunFile(const Options& options);

// Why a file the run would read or write cannot be used, or empty: each must be a regular file
// or, but for --replay's and --watch's, not there yet. The stored settings (unless the autopilot keeps them in
// memory), the window's kept run, --record, --replay and --watch are checked before anything is read or
// written, so that a folder is never set aside as damaged, a device never replaced, and a FIFO
// never waited on.
std::string PathRefusal(const Options& options);

}  // namespace ember
