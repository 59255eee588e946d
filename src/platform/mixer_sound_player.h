// Audio sources play through the mixer: clips found by name in the clip library.
#pragma once

#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/sound_player.h"

namespace ember {

class MixerSoundPlayer : public SoundPlayer {
public:
    MixerSoundPlayer(const ClipLibrary& clips, Mixer& mixer) : clips_(clips), mixer_(mixer) {}

    Voice Play(std::string_view clip, float volume, bool loop) override;
    void SetVolume(Voice v, float volume) override { mixer_.SetVolume(FromVoice(v), volume); }
    void Stop(Voice v) override { mixer_.Stop(FromVoice(v)); }
    void SetPaused(Voice v, bool paused) override { mixer_.SetPaused(FromVoice(v), paused); }
    void SetMasterVolume(float volume) override { mixer_.SetMaster(volume); }
    void StopAll() override;

private:
    static Voice ToVoice(VoiceId id) { return (Voice(id.generation) << 32) | id.index; }
    static VoiceId FromVoice(Voice v) { return {static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)}; }

    const ClipLibrary& clips_;
    Mixer& mixer_;
    std::vector<VoiceId> started_;  // for StopAll; stale ids are harmless
};

}  // namespace ember
