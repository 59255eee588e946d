// What a body or a collider starts with. Everything here can be read back, and most of it
// changed, through the World.
#pragma once

#include <cstdint>

#include "platform/public/components/physics_ids.h"
#include "platform/public/components/shape.h"
#include "platform/public/engine/math.h"

namespace ember::physics {

enum class BodyKind : std::uint8_t {
    Dynamic,    // follows its velocity, one-step forces, drag and moves; solids push it out
    Kinematic,  // follows its velocity and moves only: no forces, no drag, nothing pushes it
};

struct BodyDef {
    BodyKind kind = BodyKind::Dynamic;
    Vec2 position{};
    Vec2 velocity{};  // world units per second
    float mass = 1;   // only forces read it; a mass of 0 or less leaves the default
    // Per second: without forces the speed falls as e^(-drag t), whatever the step length.
    // 0 keeps the speed; 1 loses 63 % of it in a second.
    float drag = 0;
};

struct ColliderDef {
    Shape shape{};         // Shape::Circle(radius) or Shape::Box(halfExtents, degrees)
    bool trigger = false;  // a trigger area reports what is inside it and blocks nothing
    int layer = 0;         // 0 to 31; the world's layer table says what meets what
    // The body it rides on; none: a free-standing collider that its owner places each step with
    // World::SetColliderPose.
    BodyId body{};
    Vec2 offset{};  // from the body's position; for a free-standing collider, its position
    bool enabled = true;
    std::uint64_t userData = 0;  // the owner's own value, given back by World::UserData
};

}  // namespace ember::physics
