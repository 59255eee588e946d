/*
 * Fills the sine table once at start-up and gives an oscillator its first state.
 */
#include "platform/audio/oscillator.h"

#include <numbers>

namespace ember {

namespace detail {

namespace {
std::array<float, kSineTableSize + 1> MakeSineTable() {
    std::array<float, kSineTableSize + 1> table{};
    // The extra last entry lets interpolation read i + 1 in the final interval.
    for (int i = 0; i <= kSineTableSize; ++i)
        table[i] = float(std::sin(2.0 * std::numbers::pi * i / kSineTableSize));
    return table;
}
}  // namespace

const std::array<float, kSineTableSize + 1> kSineTable = MakeSineTable();

}  // namespace detail

// Xorshift maps zero to zero, so seed 0 is replaced by a nonzero constant.
Oscillator::Oscillator(Wave wave, float duty, std::uint32_t seed)
    : wave_(wave), duty_(duty), noiseState_(seed == 0 ? 0x9e3779b9u : seed) {
    if (wave_ == Wave::Noise) held_ = Draw();
}

}  // namespace ember
