// Plane vectors, colours and the small geometric helpers that every layer shares.
#pragma once

#include <cmath>

namespace ember {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The simulation's own sine, cosine, exponential and angle. The standard library's come out of
// each platform's maths library (the desktop's and the browser's differ in the last bit for
// some arguments), so a run would part between builds; these use only +, −, ×, ÷ and √, which
// every build rounds alike (contraction into fused multiply-adds is off in every build), and
// come within a bit of the library's value. Arguments in radians.
float Sin(float radians);
float Cos(float radians);
float Exp(float x);
float ExpMinusOne(float x);  // e^x − 1, exact for small x
float Atan2(float y, float x);

// Rotates v counter-clockwise (on screen) by `degrees`. The unturned case is inline: every
// object's place in its parent's frame comes through here, and nearly no frame is turned.
Vec2 RotateTurned(Vec2 v, float degrees);  // any angle but 0
inline Vec2 Rotate(Vec2 v, float degrees) { return degrees == 0 ? v : RotateTurned(v, degrees); }

// The movement step of every walker in the game: from p towards t by at most maxStep, landing
// exactly on t when it is within reach and never overshooting. A negative maxStep moves away.
Vec2 MoveTowards(Vec2 p, Vec2 t, float maxStep);

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    constexpr bool operator==(const Color&) const = default;
};

constexpr Color kWhite{1, 1, 1, 1};

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace ember
