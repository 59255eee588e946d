#include "app/options.h"

#include <cstdlib>

#ifndef EMBER_DATA_DIR
#define EMBER_DATA_DIR "data"
#endif

namespace ember {

namespace {

bool Number(const char* text, float& out) {
    char* end = nullptr;
    out = std::strtof(text, &end);
    return *text && !*end;
}

// "960x540": two whole numbers of pixels.
bool Size(const char* text, int& width, int& height) {
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    if (end == text || *end != 'x') return false;
    const char* second = end + 1;
    const long h = std::strtol(second, &end, 10);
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
        auto value = [&]() -> const char* { return hasValue ? argv[++i] : nullptr; };
        float n = 0;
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
        } else if (a == "--at" && hasValue && Number(argv[i + 1], n) && n >= 0) {
            o.screenshotAt = n;
            ++i;
        } else if (a == "--size" && hasValue && Size(argv[i + 1], o.width, o.height)) {
            ++i;
        } else if (a == "--seconds" && hasValue && Number(argv[i + 1], n) && n >= 0) {
            o.seconds = n;
            ++i;
        } else if (a == "--bot") {
            o.bot = true;
            o.headless = true;
        } else if (a == "--profile" && hasValue) {
            o.profile = value();
        } else if (a == "--report" && hasValue) {
            o.report = value();
        } else if (a == "--until" && hasValue && Number(argv[i + 1], n) && n >= 0) {
            o.until = n;
            ++i;
        } else if (a == "--speed" && hasValue && Number(argv[i + 1], n) && n > 0) {
            o.speed = n;
            ++i;
        } else if (a == "--seed" && hasValue && Number(argv[i + 1], n) && n >= 0) {
            o.seed = static_cast<std::uint32_t>(n);
            ++i;
        } else {
            error = "unknown or incomplete argument \"" + a + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace ember
