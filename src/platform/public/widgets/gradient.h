// A colour gradient evaluated from 0 to 1: the health bar's fill goes from red to green.
#pragma once

#include <vector>

#include "platform/public/data/field_codec.h"
#include "platform/public/engine/math.h"

namespace ember {

class Gradient {
public:
    struct Key {
        float time = 0;  // 0 to 1
        Color color;
    };
    std::vector<Key> keys;  // in ascending time

    // The colour at `t` (clamped to 0..1), blending the two keys around it; white when empty.
    Color Evaluate(float t) const;
};

// In the scene data: [[time, colour], ...], times ascending: [[0, "#d83a2a"], [1, "#5fd35a"]].
template <>
const FieldCodec& Codec<Gradient>::Get();

}  // namespace ember
