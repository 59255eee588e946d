/*
 * Runs the game's frame function from Emscripten's main loop and carries a few small messages and
 * questions between the game and its page. The page's hooks, Module.showLine and
 * Module.onGameShown, are optional: without them those calls show nothing.
 */
#include "platform/device/web/browser_frames.h"

#include <emscripten.h>

#include <utility>

namespace ember {

namespace {

// Emscripten's loop takes a plain function pointer, which cannot hold captured state, so the
// callable lives here and CallFrame fetches it. It must be set before the loop starts, as calling
// an empty std::function throws.
std::function<void()>& Frame() {
    static std::function<void()> frame;
    return frame;
}

void CallFrame() { Frame()(); }

EM_JS(void, ember_show_line, (const char* text), {
    if (Module.showLine) Module.showLine(UTF8ToString(text));
});

EM_JS(int, ember_address_has, (const char* flag), {
    return new URLSearchParams(location.search).has(UTF8ToString(flag)) ? 1 : 0;
});

EM_JS(int, ember_prefers_reduced_motion, (), {
    return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});

}  // namespace

void RunBrowserFrames(std::function<void()> frame) {
    Frame() = std::move(frame);
    // 0 frames per second: follow requestAnimationFrame. Not simulating an endless loop lets
    // main return; the runtime stays alive for the frames.
    emscripten_set_main_loop(CallFrame, 0, 0);
}

void ShowGameOnPage() {
    EM_ASM({
        if (Module.onGameShown) Module.onGameShown();
    });
}

void ShowOnPage(const std::string& text) {
    emscripten_cancel_main_loop();
    ember_show_line(text.c_str());
}

bool PageAddressHas(const std::string& flag) { return ember_address_has(flag.c_str()) != 0; }

bool PagePrefersReducedMotion() { return ember_prefers_reduced_motion() != 0; }

}  // namespace ember
