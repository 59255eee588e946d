// Typed ids of the physics world's bodies and colliders.
//
// An id is a slot index and a generation. The world checks both on every call, so an id whose
// body or collider was destroyed reads as invalid and a reused slot never answers an old id:
// every call made with a stale id does nothing and returns a default. Two distinct types, so
// that passing a body where a collider is expected does not compile.
#pragma once

#include <cstdint>

namespace ember::physics {

struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: never names a body
    constexpr bool operator==(const BodyId&) const = default;
};

struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: never names a collider
    constexpr bool operator==(const ColliderId&) const = default;
};

}  // namespace ember::physics
