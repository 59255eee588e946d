// Reads the sound descriptions of data/sounds/*.json. Every problem is reported with its field;
// what could not be read keeps its default, so that one typo shows every other one too.
//
// A sound:
//   { "volume": 0.8, "loop": false, "length": 1.2,
//     "echo": {"time": 0.25, "feedback": 0.4, "mix": 0.3},
//     "reverb": {"size": 0.5, "damping": 0.5, "mix": 0.2},
//     "voices": [ { voice }, ... ] }
// A voice:
//   { "wave": "sine|square|saw|triangle|noise", "duty": 0.5, "pitch": 440 or "A4",
//     "transpose": 0, "detune": 0, "start": 0, "length": 0.2,
//     "attack": 0.005, "decay": 0.1, "sustain": 0.7, "release": 0.1, "volume": 1,
//     "sweep": [[seconds, semitones], ...],
//     "vibrato": {"rate": 5, "depth": 0.3, "delay": 0}, "tremolo": {"rate": 20, "depth": 0.5},
//     "filter": {"type": "lowpass|highpass|bandpass", "cutoff": 1200, "resonance": 0.2,
//                "sweep": [[seconds, Hz], ...]},
//     "seed": 1 }
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/data_problems.h"
#include "platform/audio/json_fields.h"
#include "platform/audio/sound_desc.h"

namespace ember {

VoiceDesc ReadVoice(const nlohmann::json& value, const std::string& path, DataProblems& problems,
                    int index);

// `path` is where the sound sits in its file ("" for a whole sound file).
SoundDesc ReadSound(const nlohmann::json& value, const std::string& path, DataProblems& problems);

// Fills a sound's voices, volume and echo from `fields` (shared by sounds and song instruments).
void ReadSoundBody(JsonFields& fields, SoundDesc& sound);

ReverbDesc ReadReverb(const nlohmann::json& value, const std::string& path, DataProblems& problems);

}  // namespace ember
