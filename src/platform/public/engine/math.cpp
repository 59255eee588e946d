#include "platform/public/engine/math.h"

#include <numbers>

namespace ember {

namespace {

// Worked in doubles and rounded once to a float, from series whose terms come from the
// arithmetic alone.
constexpr double kPi = std::numbers::pi;

// e^r for |r| ≤ ln 2 / 2, by its series: the terms past r^13 / 13! are below a double's grain.
double ExpSeries(double r) {
    double sum = 1, term = 1;
    for (int n = 1; n <= 13; ++n) sum += term *= r / n;
    return sum;
}

double ExpOf(double x) {
    if (x != x) return x;
    if (x > 710) return HUGE_VAL;
    if (x < -746) return 0;
    // x = k ln 2 + r; ln 2 in two parts, so that k ln 2 is exact for any k here.
    constexpr double kLn2High = 6.93147180369123816490e-01, kLn2Low = 1.90821492927058770002e-10;
    const double k = std::floor(x / std::numbers::ln2 + 0.5);
    const double r = (x - k * kLn2High) - k * kLn2Low;
    return std::ldexp(ExpSeries(r), static_cast<int>(k));
}

// Sine and cosine of r, |r| ≤ π/4, by their series (the terms past r^16 / 16! are too small to
// count).
void SinCosNear(double r, double& s, double& c) {
    const double r2 = r * r;
    s = r;
    c = 1;
    double sTerm = r, cTerm = 1;
    for (int n = 2; n <= 16; n += 2) {
        cTerm *= -r2 / ((n - 1) * n);
        sTerm *= -r2 / (n * (n + 1));
        c += cTerm;
        s += sTerm;
    }
}

void SinCosOf(double x, double& s, double& c) {
    if (!std::isfinite(x)) {
        s = c = x - x;  // NaN
        return;
    }
    // x = k π/2 + r; π/2 in two parts (the first with 33 bits), exact for k up to 2^20.
    constexpr double kHalfPiHigh = 1.57079632673412561417e+00, kHalfPiLow = 6.07710050650619224932e-11;
    const double k = std::floor(x * (2 / kPi) + 0.5);
    const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    double rs, rc;
    SinCosNear(r, rs, rc);
    switch (static_cast<int>(k - 4 * std::floor(k / 4))) {
    case 0: s = rs, c = rc; break;
    case 1: s = rc, c = -rs; break;
    case 2: s = -rs, c = -rc; break;
    default: s = -rc, c = rs; break;
    }
}

// The angle whose tangent is t, 0 ≤ t ≤ 1: halved twice (tan θ/2 = t / (1 + √(1 + t²))), to
// at most tan π/16, where the series' terms past t^23 / 23 are too small to count.
double AtanUnit(double t) {
    for (int i = 0; i < 2; ++i) t = t / (1 + std::sqrt(1 + t * t));
    const double t2 = t * t;
    double sum = 0, power = t;
    for (int n = 1; n <= 23; n += 2) {
        sum += (n % 4 == 1 ? power : -power) / n;
        power *= t2;
    }
    return 4 * sum;
}

}  // namespace

float Sin(float radians) {
    double s, c;
    SinCosOf(radians, s, c);
    return static_cast<float>(s);
}

float Cos(float radians) {
    double s, c;
    SinCosOf(radians, s, c);
    return static_cast<float>(c);
}

float Exp(float x) { return static_cast<float>(ExpOf(x)); }

float ExpMinusOne(float x) {
    // Near 0 the series without its 1, so that nothing cancels: its terms past x^15 / 15! are too
    // small to count for |x| ≤ 1/2.
    if (x >= -0.5f && x <= 0.5f) {
        double sum = 0, term = 1;
        for (int n = 1; n <= 15; ++n) sum += term *= double(x) / n;
        return static_cast<float>(sum);
    }
    return static_cast<float>(ExpOf(x) - 1);
}

float Atan2(float y, float x) {
    if (x != x || y != y) return x + y;
    const double ax = std::fabs(double(x)), ay = std::fabs(double(y));
    double angle;
    if (ax == 0 && ay == 0) angle = 0;
    else if (std::isinf(ax) && std::isinf(ay)) angle = kPi / 4;
    else if (ay > ax) angle = kPi / 2 - AtanUnit(ax / ay);
    else angle = AtanUnit(ay / ax);
    if (std::signbit(x)) angle = kPi - angle;
    return static_cast<float>(std::signbit(y) ? -angle : angle);
}

Vec2 RotateTurned(Vec2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = Cos(r);
    const float s = Sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 MoveTowards(Vec2 p, Vec2 t, float maxStep) {
    const Vec2 d = t - p;
    const float d2 = d.LengthSquared();
    if (d2 == 0 || (maxStep >= 0 && d2 <= maxStep * maxStep)) return t;
    return p + d * (maxStep / std::sqrt(d2));
}

}  // namespace ember
