// 16-bit PCM WAV files, so that anyone can listen to a sound or to what the mixer made.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace ember {

// Writes `samples` (interleaved when `channels` is 2), clamped to ±1, at kSampleRate.
// Returns false when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels = 1);
inline bool WriteWav(const std::string& path, const SoundClip& clip) { return WriteWav(path, clip.samples, 1); }

}  // namespace ember
