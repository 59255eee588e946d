#include "platform/files/number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ember {

namespace {

// Doubles from here up round to infinity as floats: halfway between the largest float and 2^128.
constexpr double kFloatOverflow = 0x1.ffffffp+127;

template <class T>
bool ReadWholeText(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && stop == end;
}

}  // namespace

std::string ExactReal(float v) {
    if (v == 0 && std::signbit(v)) return "-0.0";  // JSON's "-0" is the whole number 0
    // The fewest significant digits that read back; nine always do.
    char buf[32];
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        if (std::strtof(buf, nullptr) == v) return buf;
    }
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}

bool ReadReal(std::string_view text, float& out) { return ReadWholeText(text, out) && std::isfinite(out); }

bool ReadReal(std::string_view text, double& out) { return ReadWholeText(text, out) && std::isfinite(out); }

bool ReadWhole(std::string_view text, long long lo, long long hi, long long& out) {
    long long n = 0;
    if (!ReadWholeText(text, n) || n < lo || n > hi) return false;
    out = n;
    return true;
}

bool RoundToFloat(double v, float& out) {
    if (!(std::fabs(v) < kFloatOverflow)) return false;  // NaN too
    out = v > FLT_MAX ? FLT_MAX : v < -FLT_MAX ? -FLT_MAX : float(v);
    return true;
}

}  // namespace ember
