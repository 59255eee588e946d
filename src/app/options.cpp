/*
 * Turns the command line into an Options and works out where a run's files lie. ParseOptions goes
 * through the arguments once from left to right, so a repeated option keeps its last value, and it
 * stops at the first bad one with a message, leaving what it had read so far in place. The path
 * functions take the finished Options: the kept run and the history share the settings file's
 * folder, and PathRefusal picks the files to check by the kind of run.
 */
#include "app/options.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/files/number_text.h"
#include "platform/files/regular_file.h"
#include "platform/public/engine/stored_settings.h"
#include "platform/public/time/game_clock.h"
#include "report/daily.h"

#ifndef EMBER_DATA_DIR
// Relative to the current directory, unless the build defines another place.
#define EMBER_DATA_DIR "data"
#endif

namespace ember {

namespace {

// Headless runs and screenshots: at most a million seconds (eleven days) of frames.
constexpr double kMaxSeconds = 1e6;
// 2^32 - 1, the largest value a 32-bit unsigned seed can hold, so the cast in ParseOptions loses
// nothing.
constexpr double kMaxSeed = 4294967295.0;

// A number from 0 to `hi`, read as the game reads its files' numbers.
bool Number(const char* text, double hi, double& out) { return ReadReal(text, out) && out >= 0 && out <= hi; }

// "960x540": two whole numbers of pixels.
bool Size(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    long long w = 0, h = 0;
    // Each side must be a whole number from 1 to 8192, and the outputs are written only after both
    // have passed, so a bad size leaves the previous one alone. In "960x540" the x is at index 3,
    // which gives "960" and "540".
    if (x == std::string_view::npos || !ReadWhole(text.substr(0, x), 1, 8192, w) ||
        !ReadWhole(text.substr(x + 1), 1, 8192, h))
        return false;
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
        // Moves `i` on to the value, so call it once per option and only where hasValue is true.
        // Afterwards argv[i] is the value itself, which the messages below rely on.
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
            long long whole = 0;
            const bool seed = a == "--seed";
            // Only the seed must be whole; the others may have a fraction. "--seed 5000000000" is
            // over the limit and is answered with "expected a whole number from 0 to 4294967295".
            if (seed ? !ReadWhole(value(), 0, static_cast<long long>(hi), whole) : !Number(value(), hi, n)) {
                error = a + " " + argv[i] + ": expected a " + (seed ? "whole " : "") + "number from 0 to " +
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
                o.seed = static_cast<std::uint32_t>(whole);
        } else if (a == "--size" && hasValue && Size(argv[i + 1], o.width, o.height)) {
            // Size looked at the value without taking it, so it is skipped here. A size that does
            // not parse fails the condition and ends in the last branch as an unknown or
            // incomplete argument.
            ++i;
        } else if (a == "--bot") {
            o.bot = true;
            o.headless = true;
        } else if (a == "--profile" && hasValue) {
            o.profile = value();
        } else if (a == "--report" && hasValue) {
            o.report = value();
        } else if (a == "--record" && hasValue) {
            o.record = value();
        } else if (a == "--replay" && hasValue) {
            o.replay = value();
        } else if (a == "--watch" && hasValue) {
            o.watch = value();
        } else if (a == "--daily") {
            // The date is optional: a next argument that is an option is not one.
            o.daily = -1;
            // "--daily --bot" leaves the -1, which main turns into today; "--daily 2027-01-05"
            // replaces it.
            if (hasValue && argv[i + 1][0] != '-') {
                const std::optional<long long> day = ReadDate(argv[++i]);
                if (!day) {
                    error = std::string("--daily ") + argv[i] + ": expected a date YYYY-MM-DD from 1970-01-01 to 9999-12-31";
                    return false;
                }
                o.daily = *day;
            }
        } else {
            error = "unknown or incomplete argument \"" + a + "\"";
            return false;
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (o.daily && o.seed) {
        error = "--daily and --seed both choose the run's seed; give one of them";
        return false;
    }
    return true;
}

std::string SettingsFile(const Options& o) {
    return o.settingsPath.empty() ? DefaultSettingsPath() : o.settingsPath;
}

std::string KeptRunFile(const Options& o) {
    // A settings file given without a folder has an empty parent path, so "my.json" puts
    // run.record in the current directory.
    return (std::filesystem::path(SettingsFile(o)).parent_path() / "run.record").string();
}

std::string HistoryFile(const Options& o) {
    return (std::filesystem::path(SettingsFile(o)).parent_path() / "runs.json").string();
}

std::string PathRefusal(const Options& o) {
    struct Named {
        std::string what;
        std::string path;
        bool absentIsFine;
    };
    std::vector<Named> files;
    // A replay or a watch runs on settings of its own, so the player's files are left out of the
    // check.
    if (!o.replay.empty() || !o.watch.empty()) {
        if (!o.replay.empty()) files.push_back({"--replay", o.replay, false});
        if (!o.watch.empty()) files.push_back({"--watch", o.watch, false});
    } else {
        if (!o.settingsPath.empty()) files.push_back({"--settings", o.settingsPath, true});
        else if (!o.bot) files.push_back({"the stored settings", SettingsFile(o), true});
        if (!o.settingsPath.empty() || !o.bot) files.push_back({"the run history", HistoryFile(o), true});
        // --script and --bot set `headless` while parsing, so this is reached only for a run in
        // the window.
        if (!o.headless && o.screenshot.empty()) files.push_back({"the kept run", KeptRunFile(o), true});
        if (o.bot && !o.record.empty()) files.push_back({"--record", o.record, true});
    }
    for (const Named& f : files)
        if (const std::string why = NotARegularFile(f.path, f.absentIsFine); !why.empty())
            return f.what + " " + f.path + ": " + why;
    return {};
}

}  // namespace ember
