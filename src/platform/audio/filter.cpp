/*
 * Derives the coefficients that Process uses; a cutoff change replaces them but keeps the filter's
 * running state, so the signal continues through a sweep.
 */
#include "platform/audio/filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/sound_clip.h"

namespace ember {

Filter::Filter(FilterType type, double resonance)
    : type_(type), k_(std::numbers::sqrt2 * (1.0 - std::clamp(resonance, 0.0, 0.95))) {
    SetCutoff(1000);
}

void Filter::SetCutoff(double hz) {
    hz = std::clamp(hz, 10.0, 0.45 * kSampleRate);
    // The tangent makes the digital cutoff land exactly on `hz`; it grows without bound towards
    // half the sample rate, hence the clamp.
    double g = std::tan(std::numbers::pi * hz / kSampleRate);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

}  // namespace ember
