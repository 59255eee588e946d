/*
 * Both calculations first undo the sRGB curve, because the matrices and the XYZ weights hold only
 * for linear light. SeenWith encodes its result back to sRGB, so two simulated colours can go
 * straight into ColourDifference, which carries on through XYZ to Lab. Nothing is kept between
 * calls.
 */
#include "platform/render/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace ember {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado et al. 2009, severity 1.0, on linear RGB.
constexpr Matrix kProtanopia = {{{0.152286f, 1.052583f, -0.204868f},
                                 {0.114503f, 0.786281f, 0.099216f},
                                 {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeuteranopia = {{{0.367322f, 0.860646f, -0.227968f},
                                   {0.280085f, 0.672501f, 0.047413f},
                                   {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia = {{{1.255528f, -0.076749f, -0.178779f},
                                 {-0.078411f, 0.930809f, 0.147602f},
                                 {0.004733f, 0.691367f, 0.303900f}}};

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
// Inverse of ToLinear: the two thresholds are the same point on the curve, 0.04045 / 12.92 =
// 0.0031308.
float ToSrgb(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f; }

struct Lab {
    float l, a, b;
};

Lab ToLab(Color c) {
    const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // sRGB to XYZ, relative to the D65 white.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    // Cube root with a straight line near black; both pieces give 6/29 at t = 216/24389, so there
    // is no jump. Black gives 4/29, which makes its lightness 116 * 4/29 - 16 = 0.
    const auto f = [](float t) { return t > 216.0f / 24389 ? std::cbrt(t) : t * 841.0f / 108 + 4.0f / 29; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

const char* ColourVisionName(ColourVision v) {
    switch (v) {
        case ColourVision::Typical: return "typical vision";
        case ColourVision::Protanopia: return "protanopia";
        case ColourVision::Deuteranopia: return "deuteranopia";
        case ColourVision::Tritanopia: return "tritanopia";
    }
    return "";
}

Color SeenWith(ColourVision v, Color c) {
    const Matrix* m = v == ColourVision::Protanopia     ? &kProtanopia
                      : v == ColourVision::Deuteranopia ? &kDeuteranopia
                      : v == ColourVision::Tritanopia   ? &kTritanopia
                                                        : nullptr;
    // Typical vision skips the round trip, so the colour comes back exactly.
    if (!m) return c;
    const float in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    float out[3];
    for (int i = 0; i < 3; ++i) {
        const auto& row = (*m)[std::size_t(i)];
        // Each matrix row sums to about 1, so greys stay grey. Saturated colours can leave the
        // range: pure green under protanopia gives red 1.05 and blue -0.05, clamped to 1 and 0.
        out[i] = ToSrgb(std::clamp(row[0] * in[0] + row[1] * in[1] + row[2] * in[2], 0.0f, 1.0f));
    }
    return {out[0], out[1], out[2], c.a};
}

float ColourDifference(Color a, Color b) {
    const Lab p = ToLab(a), q = ToLab(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

}  // namespace ember
