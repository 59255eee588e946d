/*
 * Walks the arguments from left to right and writes each option into Options as it is met, so a
 * repeated option keeps its last value. Values are taken from the next argument, numbers and sizes
 * after a range check. The first mistake ends the walk with false and a message, and what was set
 * before it stays set.
 */
#include "app/options.h"

#include <cstdlib>

#include "platform/game_clock.h"

#ifndef EMBER_DATA_DIR
#define EMBER_DATA_DIR "data"
#endif

namespace ember {

namespace {

// Headless runs and screenshots: at most a million seconds (eleven days) of frames.
constexpr double kMaxSeconds = 1e6;
constexpr double kMaxSeed = 4294967295.0;

// A number from 0 to `hi`: never NaN nor infinity, nothing the value it sets cannot hold.
bool Number(const char* text, double hi, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    // An empty text is refused by its first character, since strtod leaves `end` on the terminator
    // there too. "12s" fails on the rest, and NaN fails both comparisons.
    return *text && !*end && out >= 0 && out <= hi;
}

// "960x540": two whole numbers of pixels.
bool Size(const char* text, int& width, int& height) {
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    if (end == text || *end != 'x') return false;
    const char* second = end + 1;
    const long h = std::strtol(second, &end, 10);
    // Width and height are written only after this test, so a refused size leaves the defaults.
    // Numbers too big for a long are clamped by strtol and fail the 8192 limit.
    if (end == second || *end || w < 1 || h < 1 || w > 8192 || h > 8192) return false;
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    o.dataDir = EMBER_DATA_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        // Each call moves `i` on, so a branch may call it once only.
        auto value = [&]() -> const char* { return hasValue ? argv[++i] : nullptr; };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--scene" && hasValue) {
            o.scene = value();
        } else if (a == "--script" && hasValue) {
            o.script = value();
            o.headless = true;
        } else if (a == "--settings" && hasValue) {
            o.settingsPath = value();
        } else if (a == "--data" && hasValue) {
            o.dataDir = value();
        } else if (a == "--screenshot" && hasValue) {
            o.screenshot = value();
        } else if ((a == "--at" || a == "--seconds" || a == "--until" || a == "--seed" ||
                    a == "--speed") &&
                   hasValue) {
            const double hi = a == "--seed"    ? kMaxSeed
                              : a == "--speed" ? GameClock::kMaxSpeed
                                               : kMaxSeconds;
            double n = 0;
            if (!Number(value(), hi, n)) {
                // `i` already stands on the value here, so argv[i] is the text that was refused.
                error = a + " " + argv[i] + ": expected a number from 0 to " +
                        std::to_string(static_cast<long long>(hi));
                return false;
            }
            if (a == "--speed" && n == 0) {  // a game that never moves never ends its run
                error = a + " " + argv[i] + ": expected a number above 0";
                return false;
            }
            if (a == "--at")
                o.screenshotAt = static_cast<float>(n);
            else if (a == "--seconds")
                o.seconds = static_cast<float>(n);
            else if (a == "--until")
                o.until = static_cast<float>(n);
            else if (a == "--speed")
                o.speed = static_cast<float>(n);
            else
                o.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--size" && hasValue && Size(argv[i + 1], o.width, o.height)) {
            // Size read the next argument without moving `i`. A malformed size never gets here: it
            // falls through to the error below.
            ++i;
        } else if (a == "--bot") {
            o.bot = true;
            o.headless = true;
        } else if (a == "--profile" && hasValue) {
            o.profile = value();
        } else if (a == "--report" && hasValue) {
            o.report = value();
        } else {
            error = "unknown or incomplete argument \"" + a + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace ember
