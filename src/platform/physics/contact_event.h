// What a physics step tells trigger areas.
#pragma once

#include <cstdint>

#include "platform/public/components/physics_ids.h"

namespace ember::physics {

enum class ContactKind : std::uint8_t {
    Enter,  // the collider came inside the area in this step (or the area was switched on over it)
    Stay,   // the collider is inside the area in this step, entering ones included
};

struct ContactEvent {
    ContactKind kind;
    ColliderId area;   // the trigger area that hears about it
    ColliderId other;  // the collider inside the area
    constexpr bool operator==(const ContactEvent&) const = default;
};

}  // namespace ember::physics
