#include "platform/audio/limiter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_clip.h"

namespace ember {

Limiter::Limiter(LimiterSettings settings)
    : settings_(settings), releaseFactor_(float(std::exp(-1.0 / (settings.release * kSampleRate)))) {}

float Limiter::Shape(float level) const {
    if (level <= settings_.knee) return level;
    float room = settings_.ceiling - settings_.knee;
    return settings_.knee + room * std::tanh((level - settings_.knee) / room);
}

void Limiter::Process(float* samples, int count) {
    for (int i = 0; i < count; ++i) {
        float level = std::fabs(samples[i]);
        // The held peak never falls below the sample itself, so the gain is always low enough.
        held_ = std::max(level, held_ * releaseFactor_);
        gain_ = held_ <= settings_.knee ? 1.0f : Shape(held_) / held_;
        // Mathematically inside the ceiling already; the clamp only catches float rounding.
        samples[i] = std::clamp(samples[i] * gain_, -settings_.ceiling, settings_.ceiling);
    }
}

}  // namespace ember
