// The keys that pick on a panel without a finger: the upgrade offer's cards by number (1 to 3),
// or by moving along them with the arrows and taking one with Enter. The arrows also steer, as
// raw axes (input.h); here they count as single presses.
#pragma once

#include <cstdint>

#include "platform/enum_names.h"

namespace ember {

enum class Key : std::uint8_t { One, Two, Three, Left, Right, Up, Down, Enter };

template <>
struct EnumNames<Key> {
    static constexpr const char* kNames[] = {"1", "2", "3", "Left", "Right", "Up", "Down", "Enter"};
};

// Held down, an arrow repeats its press (the focus walks on); a number or Enter counts once.
constexpr bool RepeatsWhenHeld(Key k) { return k >= Key::Left && k <= Key::Down; }

}  // namespace ember
