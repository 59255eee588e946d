#include "platform/device/web/browser_frames.h"

#include <emscripten.h>

#include <utility>

namespace ember {

namespace {

std::function<void()>& Frame() {
    static std::function<void()> frame;
    return frame;
}

void CallFrame() { Frame()(); }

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

}  // namespace ember
