#include "platform/public/engine/random.h"

namespace ember {

Random::Random() : Random(std::random_device{}()) {}

// The standard library's distributions differ from one library to the next (g++'s and the
// browser toolchain's give other numbers from the same seed); the generator itself does not. So
// ranges are cut from its raw 32-bit numbers here, and a seeded run is the same in both builds.
std::uint32_t Random::Below(std::uint32_t n) {
    // Numbers under 2^32 mod n would make the low results a little likelier: draw again.
    const std::uint32_t biased = (0u - n) % n;
    for (;;) {
        const std::uint32_t r = static_cast<std::uint32_t>(engine_());
        if (r >= biased) return r % n;
    }
}

int Random::Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    const std::uint32_t span = static_cast<std::uint32_t>(hiExclusive) - static_cast<std::uint32_t>(lo);
    return static_cast<int>(static_cast<std::uint32_t>(lo) + Below(span));
}

float Random::Range(float lo, float hi) {
    // 2^24 + 1 evenly spaced steps from 0 to 1, both included: a float's whole precision.
    constexpr std::uint32_t kSteps = 1u << 24;
    const float u = static_cast<float>(Below(kSteps + 1)) / static_cast<float>(kSteps);
    if (u >= 1.0f) return hi;
    return lo + (hi - lo) * u;
}

}  // namespace ember
