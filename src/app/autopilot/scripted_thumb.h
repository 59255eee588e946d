// The scripted players' thumbs: a person steering without looking at the wood, the way a new
// player's thumb does. Each gives the way to drag the joystick while steering; the seed draws
// the careless thumb's directions and how long it holds each, and where the circle begins.
#pragma once

#include <cstdint>
#include <random>

#include "app/autopilot/card_choice.h"
#include "platform/public/engine/math.h"

namespace ember {

class ScriptedThumb {
public:
    static constexpr float kShortestHold = 1;  // seconds the careless thumb holds a direction
    static constexpr float kLongestHold = 3;
    static constexpr float kCircleTurn = 10;   // seconds of a full turn

    ScriptedThumb(const Profile& profile, std::uint32_t seed);

    // The way to drag (a unit vector) for the next `seconds` of steering; (0, 0) for the still
    // thumb. Time stands while the thumb is off the joystick (at an offer).
    Vec2 Way(float seconds);

private:
    float Uniform(float low, float high);  // from the generator's own numbers: the same in every build

    Profile profile_;
    std::mt19937 random_;
    float degrees_ = 0;  // the way now, counter-clockwise from right
    float holdFor_ = 0;  // careless: seconds left on the direction held
};

}  // namespace ember
