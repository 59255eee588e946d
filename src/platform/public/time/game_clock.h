// The two clocks of the game. Game time: the frame's time scaled by the global game speed, the
// running total, and the fixed physics step; it halts at game speed 0. Interface time: the
// frame's real time, which runs on at any game speed, so that the interface can still animate
// and time itself while the game is halted (the upgrade offer stops the game at speed 0).
#pragma once

#include "platform/public/data/enum_names.h"

namespace ember {

// Which clock a wait, an effect or a shake counts in.
enum class TimeScale {
    Game,       // scaled by game speed; halted at 0
    Interface,  // real seconds, whatever the game speed
};

template <>
struct EnumNames<TimeScale> {
    static constexpr const char* kNames[] = {"game", "interface"};
};

class GameClock {
public:
    static constexpr float kPhysicsStep = 0.02f;  // seconds of game time per physics step
    static constexpr float kMaxRealFrame = 0.1f;  // a stall longer than this is cut short
    // The fastest the game may run (the fastest button is 32): a frame then needs at most
    // kMaxSpeed * kMaxRealFrame / kPhysicsStep = 500 physics steps.
    static constexpr float kMaxSpeed = 100;

    // Starts a frame that lasted `realSeconds`; returns how many physics steps it needs.
    int BeginFrame(float realSeconds);
    void BeginPhysicsStep();
    void EndPhysicsStep();

    // Game seconds since the last frame; inside a physics step, the step's duration.
    float FrameTime() const { return inPhysics_ ? kPhysicsStep : frameTime_; }
    // Game seconds since the program started; inside a physics step, the time of that step.
    double Time() const { return inPhysics_ ? physicsTime_ : time_; }
    long long Frame() const { return frame_; }

    // Real seconds since the last frame (a stall cut short as for game time), not scaled by
    // game speed: 0.02 in a frame of 0.02 s at speed 0, 1 or 32 alike.
    float InterfaceFrameTime() const { return interfaceFrameTime_; }
    // Real seconds of frames since the program started.
    double InterfaceTime() const { return interfaceTime_; }
    // Now, on the clock that `scale` names.
    double Now(TimeScale scale) const { return scale == TimeScale::Interface ? InterfaceTime() : Time(); }

    // 0 halts the game (frame steps still run), 1 is normal, 32 is the fastest button; kept
    // within 0 and kMaxSpeed, and NaN leaves it as it was. Global: it outlives a scene load.
    float Speed() const { return speed_; }
    void SetSpeed(float s) {
        if (s == s) speed_ = s < 0 ? 0 : s > kMaxSpeed ? kMaxSpeed : s;
    }

    // Everything the clock counts, to carry a run's clock into a replay of it: a replay that
    // starts from the same totals steps physics on the same frames and rounds as the run did.
    struct Counts {
        double time = 0;
        double physicsTime = 0;
        double physicsBacklog = 0;
        double interfaceTime = 0;
        long long frame = 0;
    };
    Counts Totals() const { return {time_, physicsTime_, physicsBacklog_, interfaceTime_, frame_}; }
    // Whether a clock could have come to these totals: times from 0 to kMaxTotal and a physics
    // backlog of less than a step (what a frame leaves). Totals from elsewhere (a run record)
    // are checked first: a backlog of 1e300 would step physics for ever, a time of 1e300 no
    // longer moves when a frame is added to it.
    static bool Reachable(const Counts& c);
    static constexpr double kMaxTotal = 1e10;  // seconds: three centuries of real time
    void SetTotals(const Counts& c);

private:
    float speed_ = 1;
    float frameTime_ = 0;
    double time_ = 0;
    double physicsTime_ = 0;
    double physicsBacklog_ = 0;
    float interfaceFrameTime_ = 0;
    double interfaceTime_ = 0;
    long long frame_ = 0;
    bool inPhysics_ = false;
};

}  // namespace ember
