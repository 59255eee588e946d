// A headless run played by the autopilot: `emberwood --headless --bot`. Frames of 0.02 s of
// real time, as the scenario runner's; before each one the autopilot looks at the screen and its
// finger's moves reach the game the way a device's do. The run ends with the run (the mage's
// death, the level's end) or at a time limit on the survival clock.
#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "app/focus_pause.h"
#include "app/replay/run_recorder.h"
#include "app/run_loop.h"

namespace ember {

class Atlas;
class RunReport;

struct BotRunOptions {
    Profile profile;
    std::uint32_t seed = 0;
    float until = 0;  // seconds on the survival clock; 0: until the run ends
    // The game speed held through the run: 1 plays as a player does; 32 is the developer's fast
    // button, pressed again after each pick (a pick sets the speed back to 1).
    float speed = 1;
};

class BotRun : public FrameHost {
public:
    static constexpr float kFrameSeconds = FixedFrames::kFrameSeconds;

    BotRun(const Atlas& atlas, BotRunOptions options);

    float BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;

    // Plays the loaded scene to its end; the run report of the scene, or null without one.
    RunReport* Play(Engine& engine);
    // The run's record, when one is kept (emberwood --bot --record FILE); ready after Play.
    void KeepRecord() { record_ = true; }
    const RunRecorder& Record() const { return recorder_; }

    bool TimeLimitReached() const { return timeLimit_; }
    long long Frames() const { return frames_; }
    double WallSeconds() const { return wallSeconds_; }
    // How long each frame's game step took (the engine's frame: input, starts, physics, frame
    // steps, routines, removals), milliseconds of CPU on this thread.
    const std::vector<double>& FrameMilliseconds() const { return frameMs_; }

private:
    bool Over(Engine& engine);

    Autopilot autopilot_;
    BotRunOptions options_;
    FocusPause focus_;
    FrameInput input_;
    bool record_ = false;
    RunRecorder recorder_;
    RunReport* report_ = nullptr;
    bool timeLimit_ = false;
    long long frames_ = 0;
    double wallSeconds_ = 0;
    std::vector<double> frameMs_;
    std::clock_t frameStart_ = 0;
};

}  // namespace ember
