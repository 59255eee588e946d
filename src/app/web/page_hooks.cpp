// The browser build's entry: starts the game once the page's data has arrived, then hands its
// frame to the page. The functions below are what web/module_hooks.js wraps as Module.scenario,
// Module.startHeadless, Module.rectOf, Module.replay and Module.watchState for the page and its
// tests; ember_watch_file takes the file the page's picker wrote.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/replay/replay.h"
#include "app/web/web_game.h"
#include "platform/device/web/browser_frames.h"
#include "platform/public/engine/stored_settings.h"

namespace {

using namespace ember;

// The page's packaged data (--preload-file data@/data, with the font under /data/fonts).
const char* const kPageData = "/data";

std::unique_ptr<WebGame> g_game;
std::string g_reply;  // what the last hook returned, alive until the next call

const char* StatusName(ScenarioRunner::Status s) {
    switch (s) {
    case ScenarioRunner::Status::Ok: return "ok";
    case ScenarioRunner::Status::ExpectFailed: return "expect-failed";
    case ScenarioRunner::Status::Error: return "error";
    }
    return "error";
}

const char* Reply(const nlohmann::json& j) {
    g_reply = j.dump();
    return g_reply.c_str();
}

}  // namespace

extern "C" {

// {"status": "ok" | "expect-failed" | "error", "output": "what the line printed or why it failed"}
// `where` ("death.scn:12") starts a failure's message, as in a file run.
const char* ember_scenario(const char* line, const char* where) {
    if (!g_game) return Reply({{"status", "error"}, {"output", "the game has not started"}});
    const ScenarioRunner::Result r = g_game->Scenario(line, where);
    return Reply({{"status", StatusName(r.status)}, {"output", r.output}});
}

void ember_start_headless() {
    if (g_game) g_game->StartHeadless();
}

// {"x", "y", "width", "height"} in the game's screen pixels from the canvas's top-left, with
// "screenWidth", the width of the screen the interface is laid out on (for a frame or two after
// the canvas changes size, not yet the canvas's); or null.
const char* ember_rect(const char* path) {
    ScreenRect r;
    float screenWidth = 0;
    if (!g_game || !g_game->PageRect(path, r, screenWidth)) return Reply(nullptr);
    return Reply({{"x", r.min.x}, {"y", r.min.y}, {"width", r.size.x}, {"height", r.size.y}, {"screenWidth", screenWidth}});
}

// The run record at `path` in the browser's file system played headless in an engine of its own,
// as `emberwood --replay` plays it (the game on the page is left as it is): {"status": "ok" |
// "parted" | "refused", "output": what --replay prints, where it parted, or why it was refused}.
const char* ember_replay(const char* path) {
    const std::optional<std::string> text = FileSettingsStorage(path).Read();
    std::string error = "cannot be read";
    HeadlessReplay r = text ? StartReplay(*text, kPageData, error) : HeadlessReplay{};
    if (!r.replay) return Reply({{"status", "refused"}, {"output", error}});
    std::string summary;
    const std::string parted = PlayHeadless(r, 0, summary);
    return Reply({{"status", parted.empty() ? "ok" : "parted"}, {"output", parted.empty() ? summary : parted}});
}

// A file the page's picker wrote for the title's "Watch a run" (web/module_hooks.js).
void ember_watch_file(const char* path) {
    if (g_game) g_game->Watch(path);
}

// The watch on, for the page's tests: {"status": "none" | "watching" | "ended" | "stopped",
// "hashes": state hashes checked so far, "output": why it stopped, when it did}.
const char* ember_watch_state() {
    const RunWatch* w = g_game ? g_game->Watching() : nullptr;
    if (!w) return Reply({{"status", "none"}, {"hashes", 0}, {"output", ""}});
    const char* status = !w->Stopped().empty() ? "stopped" : w->AtItsEnd() ? "ended" : "watching";
    return Reply({{"status", status}, {"hashes", w->HashesChecked()}, {"pace", w->Pace()}, {"output", w->Stopped()}});
}

double ember_frames_drawn() { return g_game ? double(g_game->FramesDrawn()) : 0; }

}  // extern "C"

int main() {
    g_game = std::make_unique<WebGame>(kPageData);
    std::vector<std::string> problems;
    if (!g_game->Start(problems)) {
        std::fprintf(stderr, "Emberwood cannot start:\n");
        for (const std::string& p : problems) std::fprintf(stderr, "  %s\n", p.c_str());
        g_game.reset();
        return 1;
    }
    ShowGameOnPage();
    RunBrowserFrames([] {
        if (!g_game->Frame()) ShowOnPage("The night is over. Reload the page to play again.");
    });
    return 0;
}
