/*
 * Turns vectors by sine and cosine, and steps points along a straight line.
 */
#include "platform/math.h"

#include <numbers>

namespace ember {

Vec2 RotateTurned(Vec2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 MoveTowards(Vec2 p, Vec2 t, float maxStep) {
    const Vec2 d = t - p;
    const float d2 = d.LengthSquared();
    // Testing d2 == 0 first keeps a negative maxStep from dividing by zero below.
    if (d2 == 0 || (maxStep >= 0 && d2 <= maxStep * maxStep)) return t;
    return p + d * (maxStep / std::sqrt(d2));
}

}  // namespace ember
