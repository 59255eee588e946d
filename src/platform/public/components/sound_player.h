// What audio sources play through: the mixer natively and in the browser, nothing headless.
#pragma once

#include <cstdint>
#include <string_view>

namespace ember {

class SoundPlayer {
public:
    using Voice = std::uint64_t;  // 0: none
    virtual ~SoundPlayer() = default;
    // Starts `clip` (a sound name from data/sounds) at `volume`; 0 when there is no such clip.
    virtual Voice Play(std::string_view clip, float volume, bool loop) = 0;
    virtual void SetVolume(Voice v, float volume) = 0;
    virtual void Stop(Voice v) = 0;
    virtual void SetPaused(Voice v, bool paused) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // The player's music and effects volumes, under the master (see Mixer::SetGroupVolumes).
    virtual void SetGroupVolumes(float music, float effects) = 0;
    // Silences everything at once: the scene that played it is gone.
    virtual void StopAll() = 0;
};

}  // namespace ember
