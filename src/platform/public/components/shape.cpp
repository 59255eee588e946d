#include "platform/public/components/shape.h"

#include <cmath>
#include <numbers>

namespace ember::physics {

namespace {

// The box's own axes in world axes.
Vec2 AxisX(const Shape& box) {
    return {box.cosine, box.sine};
}
Vec2 AxisY(const Shape& box) {
    return {-box.sine, box.cosine};
}

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Half the length of the box's shadow on the unit axis n.
float HalfShadow(const Shape& box, Vec2 n) {
    return box.halfExtents.x * std::fabs(Dot(AxisX(box), n)) +
           box.halfExtents.y * std::fabs(Dot(AxisY(box), n));
}

std::optional<Vec2> CircleOutOfCircle(const Shape& a, Vec2 ca, const Shape& b, Vec2 cb) {
    const Vec2 d = ca - cb;
    const float reach = a.radius + b.radius;
    const float d2 = d.LengthSquared();
    if (d2 >= reach * reach) return std::nullopt;
    if (d2 == 0) return Vec2{reach, 0};  // same centre: any direction will do, pick +x
    const float length = std::sqrt(d2);
    return d * ((reach - length) / length);
}

// The move that takes a circle out of a box, worked out in the box's own axes.
std::optional<Vec2> CircleOutOfBox(const Shape& circle, Vec2 cc, const Shape& box, Vec2 bc) {
    const Vec2 d = cc - bc;
    const Vec2 local{Dot(d, AxisX(box)), Dot(d, AxisY(box))};
    const Vec2 h = box.halfExtents;
    Vec2 out;
    if (std::fabs(local.x) <= h.x && std::fabs(local.y) <= h.y) {
        // Centre inside or on the outline: leave through the nearer side.
        const float gapX = h.x - std::fabs(local.x);
        const float gapY = h.y - std::fabs(local.y);
        if (std::fmin(gapX, gapY) + circle.radius <= 0) return std::nullopt;
        if (gapX <= gapY) {
            out = {(local.x < 0 ? -1.0f : 1.0f) * (gapX + circle.radius), 0};
        } else {
            out = {0, (local.y < 0 ? -1.0f : 1.0f) * (gapY + circle.radius)};
        }
    } else {
        const Vec2 nearest{Clamp(local.x, -h.x, h.x), Clamp(local.y, -h.y, h.y)};
        const Vec2 away = local - nearest;
        const float d2 = away.LengthSquared();
        if (d2 >= circle.radius * circle.radius) return std::nullopt;
        const float length = std::sqrt(d2);
        out = away * ((circle.radius - length) / length);
    }
    return AxisX(box) * out.x + AxisY(box) * out.y;
}

// Separating axes: the two boxes overlap unless their shadows part on one of the four axes; the
// axis with the least overlap gives the shortest way out.
std::optional<Vec2> BoxOutOfBox(const Shape& a, Vec2 ca, const Shape& b, Vec2 cb) {
    const Vec2 axes[4] = {AxisX(a), AxisY(a), AxisX(b), AxisY(b)};
    const Vec2 d = ca - cb;
    Vec2 best;
    float bestDepth = INFINITY;
    for (Vec2 n : axes) {
        const float along = Dot(d, n);
        const float depth = HalfShadow(a, n) + HalfShadow(b, n) - std::fabs(along);
        if (depth <= 0) return std::nullopt;
        if (depth < bestDepth) {
            bestDepth = depth;
            best = n * (along < 0 ? -depth : depth);
        }
    }
    return best;
}

}  // namespace

Shape Shape::Circle(float radius) {
    Shape s;
    s.kind = ShapeKind::Circle;
    s.radius = radius;
    return s;
}

Shape Shape::Box(Vec2 halfExtents, float rotationDegrees) {
    Shape s;
    s.kind = ShapeKind::Box;
    s.halfExtents = halfExtents;
    const float quarters = rotationDegrees / 90.0f;
    if (quarters == std::floor(quarters)) {
        static constexpr float kCos[4] = {1, 0, -1, 0};
        static constexpr float kSin[4] = {0, 1, 0, -1};
        const int q = ((static_cast<int>(std::fmod(quarters, 4.0f)) % 4) + 4) % 4;
        s.cosine = kCos[q];
        s.sine = kSin[q];
    } else {
        const float r = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
        s.cosine = Cos(r);
        s.sine = Sin(r);
    }
    return s;
}

float Shape::BoundingRadius() const {
    return kind == ShapeKind::Circle ? radius : halfExtents.Length();
}

bool Overlaps(const Shape& a, Vec2 centreA, const Shape& b, Vec2 centreB) {
    if (a.kind == ShapeKind::Circle && b.kind == ShapeKind::Circle) {
        const float reach = a.radius + b.radius;
        return (centreA - centreB).LengthSquared() < reach * reach;
    }
    return PushOut(a, centreA, b, centreB).has_value();
}

std::optional<Vec2> PushOut(const Shape& a, Vec2 centreA, const Shape& b, Vec2 centreB) {
    const bool aCircle = a.kind == ShapeKind::Circle;
    const bool bCircle = b.kind == ShapeKind::Circle;
    if (aCircle && bCircle) return CircleOutOfCircle(a, centreA, b, centreB);
    if (aCircle) return CircleOutOfBox(a, centreA, b, centreB);
    if (bCircle) {
        const std::optional<Vec2> out = CircleOutOfBox(b, centreB, a, centreA);
        if (!out) return std::nullopt;
        return -*out;
    }
    return BoxOutOfBox(a, centreA, b, centreB);
}

}  // namespace ember::physics
