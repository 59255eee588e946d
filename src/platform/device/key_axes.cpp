/*
 * Works out each axis from the held keys by subtracting one direction from the other: Left and A
 * with D give 1 − 1 = 0.
 */
#include "platform/device/key_axes.h"

namespace ember {

float KeyAxes::Horizontal() const {
    bool left = Held(AxisKey::Left) || Held(AxisKey::A);
    bool right = Held(AxisKey::Right) || Held(AxisKey::D);
    return float(right) - float(left);
}

float KeyAxes::Vertical() const {
    bool up = Held(AxisKey::Up) || Held(AxisKey::W);
    bool down = Held(AxisKey::Down) || Held(AxisKey::S);
    return float(up) - float(down);
}

// The match is exact, so "horizontal" in lower case reads 0.
float KeyAxes::Axis(std::string_view name) const {
    if (name == "Horizontal") return Horizontal();
    if (name == "Vertical") return Vertical();
    return 0;
}

}  // namespace ember
