/*
 * Runs the engine between its host's two calls; quitting is tested again after BeginFrame, because
 * the host's work there may have asked for it.
 */
#include "app/run_loop.h"

#include "platform/public/engine/engine.h"

namespace ember {

bool RunOneFrame(Engine& engine, FrameHost& host) {
    if (engine.QuitRequested()) return false;
    const float seconds = host.BeginFrame(engine);
    if (seconds < 0 || engine.QuitRequested()) return false;
    engine.Frame(seconds);
    host.EndFrame(engine);
    return true;
}

long long RunFrames(Engine& engine, FrameHost& host) {
    long long frames = 0;
    while (RunOneFrame(engine, host)) ++frames;
    return frames;
}

}  // namespace ember
