// The run, written once for every way the game runs: frame after frame of the engine, with
// what the host does around each one. A window polls the device before a frame and draws after
// it; a headless run counts fixed frames; the browser calls RunOneFrame from its own loop.
#pragma once

namespace ember {

class Engine;

class FrameHost {
public:
    virtual ~FrameHost() = default;
    // Before a frame: what happened since the last one. Returns the real seconds the frame
    // lasted, or a negative number to end the run.
    virtual float BeginFrame(Engine& engine) = 0;
    // After the frame: draw it, feed the sound, show it.
    virtual void EndFrame(Engine& engine) = 0;
};

// One frame; false, and no frame, once the run is over (the host ended it, or the game asked
// to quit).
bool RunOneFrame(Engine& engine, FrameHost& host);
// Frames until the run is over; returns how many ran.
long long RunFrames(Engine& engine, FrameHost& host);

// A headless run: `frames` frames of `seconds` each, nothing drawn.
class FixedFrames : public FrameHost {
public:
    static constexpr float kFrameSeconds = 0.02f;  // as the scenario runner's default frame

    explicit FixedFrames(long long frames, float seconds = kFrameSeconds) : left_(frames), seconds_(seconds) {}
    float BeginFrame(Engine&) override { return left_-- > 0 ? seconds_ : -1; }
    void EndFrame(Engine&) override {}

private:
    long long left_;
    float seconds_;
};

}  // namespace ember
