// A rendered sound: mono float samples at the game's one sample rate, ready for the mixer.
#pragma once

#include <vector>

namespace ember {

// Every clip, the mixer and the device run at this rate (samples per second).
inline constexpr int kSampleRate = 44100;

struct SoundClip {
    std::vector<float> samples;  // −1..1; a clip at full volume never goes past ±1
    bool loop = false;           // music and footsteps: the end joins the start without a seam
    bool music = false;          // a song: it follows the music volume, every other clip the effects'

    double Seconds() const { return double(samples.size()) / kSampleRate; }
};

}  // namespace ember
