/*
 * Keeps one angle, set in the constructor and moved on by Way as the profile's kind of thumb asks,
 * then turned into a unit vector.
 */
#include "app/autopilot/scripted_thumb.h"

namespace ember {

ScriptedThumb::ScriptedThumb(const Profile& profile, std::uint32_t seed) : profile_(profile), random_(seed) {
    degrees_ = profile.thumb == Thumb::Runner ? profile.heading : Uniform(0, 360);
    if (profile.thumb == Thumb::Careless) holdFor_ = Uniform(kShortestHold, kLongestHold);
}

float ScriptedThumb::Uniform(float low, float high) {
    return low + (high - low) * float(double(random_()) / double(std::mt19937::max()));
}

Vec2 ScriptedThumb::Way(float seconds) {
    switch (profile_.thumb) {
    case Thumb::Careless:
        // Adding to the remainder carries the overshoot into the next hold: 0.01 s left less 0.02
        // s gives −0.01, and a draw of 2 s leaves 1.99.
        for (holdFor_ -= seconds; holdFor_ <= 0; holdFor_ += Uniform(kShortestHold, kLongestHold))
            degrees_ = Uniform(0, 360);
        break;
    case Thumb::Circle:
        degrees_ += 360 * seconds / kCircleTurn;
        if (degrees_ >= 360) degrees_ -= 360;
        break;
    case Thumb::Runner: break;
    default: return {};
    }
    return Rotate({1, 0}, degrees_);
}

}  // namespace ember
