// A sound as a designer describes it in data/sounds/*.json: layered voices, effects, volume.
#pragma once

#include <optional>
#include <vector>

#include "platform/audio/echo.h"
#include "platform/audio/reverb.h"
#include "platform/audio/sound_clip.h"
#include "platform/audio/voice.h"

namespace ember {

struct SoundDesc {
    std::vector<VoiceDesc> voices;
    double volume = 1;  // 0..1, on top of each voice's volume
    bool loop = false;
    // Seconds. A loop must name its length (the footsteps' cycle); a one-shot is cut there,
    // otherwise it lasts until its last voice and effect tail have died away.
    std::optional<double> length;
    EchoDesc echo;
    ReverbDesc reverb;
};

// Renders a sound into a clip. A voice without a length holds its gate through attack and decay.
SoundClip RenderSound(const SoundDesc& sound);

// Adds `samples` × `gain` into `bus` from `at` on; past the end they wrap to the start when
// `wrap` is set (a loop), and are dropped otherwise.
void AddInto(std::vector<float>& bus, const std::vector<float>& samples, std::size_t at, float gain,
             bool wrap);

// Adds the sound's echo and reverb to its dry samples (a one-shot grows by their tails).
void ApplyEffects(const SoundDesc& sound, std::vector<float>& samples);

}  // namespace ember
