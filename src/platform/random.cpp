#include "platform/random.h"

namespace ember {

Random::Random() : engine_(std::random_device{}()) {}

int Random::Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hiExclusive - 1);
    return d(engine_);
}

float Random::Range(float lo, float hi) {
    // 2^24 + 1 evenly spaced steps from 0 to 1, both included: a float's whole precision.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> d(0, kSteps);
    const float u = static_cast<float>(d(engine_)) / static_cast<float>(kSteps);
    if (u >= 1.0f) return hi;
    return lo + (hi - lo) * u;
}

}  // namespace ember
