// Audio sources play through the mixer: clips found by name in the clip library.
//
// A pile-up starts thousands of copies of one sound at once; the ear hears no difference past a
// few of them. So at most kCopiesPerClip copies of one clip sound at once: a new one takes the
// place of the oldest (which fades out), and one that comes while the newest copies have not
// been heard yet (started since the last mix) stays silent. The copies still exist for the game.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/public/components/sound_player.h"

namespace ember {

class MixerSoundPlayer : public SoundPlayer {
public:
    static constexpr int kCopiesPerClip = 4;

    MixerSoundPlayer(const ClipLibrary& clips, Mixer& mixer) : clips_(clips), mixer_(mixer) {}

    Voice Play(std::string_view clip, float volume, bool loop) override;
    void SetVolume(Voice v, float volume) override { mixer_.SetVolume(FromVoice(v), volume); }
    void Stop(Voice v) override { mixer_.Stop(FromVoice(v)); }
    void SetPaused(Voice v, bool paused) override { mixer_.SetPaused(FromVoice(v), paused); }
    void SetMasterVolume(float volume) override { mixer_.SetMaster(volume); }
    void SetGroupVolumes(float music, float effects) override { mixer_.SetGroupVolumes(music, effects); }
    void StopAll() override { mixer_.StopAll(); }

private:
    static Voice ToVoice(VoiceId id) { return (Voice(id.generation) << 32) | id.index; }
    static VoiceId FromVoice(Voice v) { return {static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)}; }

    // The voices of one clip's one-shots, oldest first from `next` round.
    struct Copies {
        VoiceId voices[kCopiesPerClip];
        int next = 0;
    };

    std::shared_ptr<const SoundClip> Find(std::string_view clip);

    const ClipLibrary& clips_;
    Mixer& mixer_;
    struct Named {
        std::string name;
        std::shared_ptr<const SoundClip> clip;
    };
    Named recent_[8];
    std::size_t nextRecent_ = 0;
    std::unordered_map<const SoundClip*, Copies> copies_;
};

}  // namespace ember
