// Runs an effect (echo, reverb) over a sound and returns what the effect adds, the "wet"
// signal. A one-shot grows by the effect's tail. A loop keeps its length, and the tail of its end
// rings on into its start, as it does when the loop plays for minutes.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace ember {

template <class Effect>
std::vector<float> WetSignal(Effect& effect, const std::vector<float>& dry, bool loop) {
    auto tail = std::size_t(std::ceil(effect.TailSeconds() * kSampleRate));
    if (dry.empty()) return {};
    if (!loop) {
        std::vector<float> wet(dry.size() + tail);
        for (std::size_t i = 0; i < wet.size(); ++i)
            wet[i] = effect.Process(i < dry.size() ? dry[i] : 0.0f);
        return wet;
    }
    // Warm the effect up on the loop's last `tail` samples (going round again for a loop shorter
    // than the tail), then run the one pass that is kept.
    std::size_t n = dry.size();
    std::size_t from = (n - tail % n) % n;
    for (std::size_t k = 0; k < tail; ++k) effect.Process(dry[(from + k) % n]);
    std::vector<float> wet(n);
    for (std::size_t i = 0; i < n; ++i) wet[i] = effect.Process(dry[i]);
    return wet;
}

}  // namespace ember
