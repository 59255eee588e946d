// The layers of the world's picture, back to front: what a sprite names as its "layer".
#pragma once

#include <cstdint>

#include "platform/public/data/enum_names.h"

namespace ember {

enum class DrawLayer : std::uint8_t {
    Ground,   // grass and soil
    Puddles,  // blood puddles lie on the ground, under everyone's feet
    World,    // scenery and characters: lower on screen stands in front
    Effects,  // fireballs, shockwaves, particle bursts
    Popups,   // damage numbers rising over everything in the world
};

template <>
struct EnumNames<DrawLayer> {
    static constexpr const char* kNames[] = {"ground", "puddles", "world", "effects", "popups"};
};

}  // namespace ember
