// The outlines a collider can have, and the exact tests between them.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/public/engine/math.h"

namespace ember::physics {

enum class ShapeKind : std::uint8_t { Circle, Box };

// An outline around a collider's centre, in world axes and world units.
struct Shape {
    ShapeKind kind = ShapeKind::Circle;
    float radius = 0.5f;           // circle
    Vec2 halfExtents{0.5f, 0.5f};  // box, along its own axes before rotation
    float cosine = 1;              // box rotation, counter-clockwise on screen
    float sine = 0;

    static Shape Circle(float radius);
    // Quarter turns are exact (an arrow turned by 90 degrees is not off by a rounding error).
    static Shape Box(Vec2 halfExtents, float rotationDegrees);

    // The radius of the smallest circle around the centre that holds the whole outline.
    float BoundingRadius() const;
};

// Whether two outlines placed at their centres share some area. Outlines that only touch along
// an edge or at a point do not overlap, so a body pushed out to touching stays out.
bool Overlaps(const Shape& a, Vec2 centreA, const Shape& b, Vec2 centreB);

// The shortest move of `a` that takes it out of `b`, or nothing when they do not overlap.
std::optional<Vec2> PushOut(const Shape& a, Vec2 centreA, const Shape& b, Vec2 centreB);

}  // namespace ember::physics
