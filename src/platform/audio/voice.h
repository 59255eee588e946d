// One synthesizer voice: an oscillator through a filter, shaped by an envelope, with pitch
// sweep, vibrato and tremolo. A sound layers several voices; an instrument of a song is a
// sound whose voices follow the notes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/curve.h"
#include "platform/audio/envelope.h"
#include "platform/audio/filter.h"
#include "platform/audio/oscillator.h"

namespace ember {

struct Vibrato {
    double rate = 0;   // Hz
    double depth = 0;  // semitones each way
    double delay = 0;  // seconds before it starts; it then fades in over 0.15 s, as a singer's
};

struct Tremolo {
    double rate = 0;   // Hz
    double depth = 0;  // 0..1: how far the level dips (1 dips to silence); starts at full level
};

struct VoiceFilter {
    FilterType type = FilterType::None;
    double resonance = 0;  // 0..0.95
    Curve octaves;         // the cutoff as log2(Hz), so that a sweep moves evenly by ear
};

struct VoiceDesc {
    Wave wave = Wave::Sine;
    double duty = 0.5;     // square only: the high part of each period, 0.05..0.95
    double pitch = 440;    // Hz; a song's note replaces it (noise: how often a new value is drawn)
    double transpose = 0;  // semitones added to the pitch or note (layers an octave, a fifth)
    double detune = 0;     // cents added on top (a few cents between layers make a pad wide)
    double start = 0;      // seconds after the sound or note starts
    std::optional<double> length;  // seconds the gate is held; a song's note supplies it if absent
    Envelope envelope;
    double volume = 1;     // 0..1
    Curve sweep;           // pitch offset in semitones over time, starting at 0
    Vibrato vibrato;
    Tremolo tremolo;
    VoiceFilter filter;
    std::uint32_t seed = 1;  // noise sequence
};

// The voice's samples when it plays at `hz` with its gate held `gate` seconds: the gate, then
// the release, at kSampleRate. `start` is not applied here; the caller places the samples.
std::vector<float> RenderVoice(const VoiceDesc& voice, double hz, double gate);

}  // namespace ember
