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
};

// Fills `options` from the arguments; false and a message on a bad argument.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

}  // namespace ember
