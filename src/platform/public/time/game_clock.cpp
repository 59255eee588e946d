#include "platform/public/time/game_clock.h"

namespace ember {

// Accumulated game time carries rounding from adding up steps; a step due within this much is
// due now, so that fifty frames of 0.02 s make exactly fifty physics steps.
static constexpr double kTimeSlack = 1e-6;

int GameClock::BeginFrame(float realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    if (realSeconds > kMaxRealFrame) realSeconds = kMaxRealFrame;
    interfaceFrameTime_ = realSeconds;
    interfaceTime_ += realSeconds;
    frameTime_ = realSeconds * speed_;
    time_ += frameTime_;
    ++frame_;
    physicsBacklog_ += frameTime_;
    int steps = 0;
    while (physicsBacklog_ + kTimeSlack >= kPhysicsStep) {
        physicsBacklog_ -= kPhysicsStep;
        ++steps;
    }
    return steps;
}

bool GameClock::Reachable(const Counts& c) {
    const auto total = [](double t) { return t >= 0 && t <= kMaxTotal; };  // false for NaN
    return total(c.time) && total(c.physicsTime) && total(c.interfaceTime) && c.frame >= 0 &&
           c.physicsBacklog >= -kTimeSlack && c.physicsBacklog < kPhysicsStep;
}

void GameClock::SetTotals(const Counts& c) {
    time_ = c.time;
    physicsTime_ = c.physicsTime;
    physicsBacklog_ = c.physicsBacklog;
    interfaceTime_ = c.interfaceTime;
    frame_ = c.frame;
}

void GameClock::BeginPhysicsStep() {
    physicsTime_ += kPhysicsStep;
    inPhysics_ = true;
}

void GameClock::EndPhysicsStep() { inPhysics_ = false; }

}  // namespace ember
