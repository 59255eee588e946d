// The arrow keys and WASD as the game's two raw axes. The device says which key went down or
// up; this keeps which are held.
#pragma once

#include <bitset>
#include <string_view>

namespace ember {

enum class AxisKey { Left, Right, Up, Down, A, D, W, S };

class KeyAxes {
public:
    void Set(AxisKey key, bool down) { held_.set(std::size_t(key), down); }
    // Keys released while another window had the focus never report their release here.
    void ReleaseAll() { held_.reset(); }

    // −1, 0 or 1: opposite keys held together cancel out; an arrow and its WASD twin count once.
    float Horizontal() const;
    float Vertical() const;
    // "Horizontal" or "Vertical"; any other name reads 0.
    float Axis(std::string_view name) const;

private:
    bool Held(AxisKey key) const { return held_.test(std::size_t(key)); }
    std::bitset<8> held_;
};

}  // namespace ember
