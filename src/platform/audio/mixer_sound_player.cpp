/*
 * Starts sounds by name on the mixer, holding each clip's one-shots to a ring of voices; 0 means
 * nothing was started.
 */
#include "platform/audio/mixer_sound_player.h"

namespace ember {

SoundPlayer::Voice MixerSoundPlayer::Play(std::string_view clip, float volume, bool loop) {
    std::shared_ptr<const SoundClip> found = Find(clip);
    if (!found || found->samples.empty()) return 0;
    if (loop) return ToVoice(mixer_.Play(std::move(found), volume, loop));
    Copies& copies = copies_[found.get()];
    VoiceId& oldest = copies.voices[copies.next];
    if (mixer_.IsPlaying(oldest)) {
        // The ring is reused in start order: after four starts since the last mix, a fifth is
        // dropped here.
        if (!mixer_.IsHeard(oldest)) return 0;
        mixer_.Stop(oldest);
    }
    const VoiceId id = mixer_.Play(std::move(found), volume, loop);
    // `next` has not moved yet, so the following call tries this same slot again.
    if (!id) return 0;
    oldest = id;
    copies.next = (copies.next + 1) % kCopiesPerClip;
    return ToVoice(id);
}

// The last clips asked for, by name: a pile-up asks for the same few over and over.
std::shared_ptr<const SoundClip> MixerSoundPlayer::Find(std::string_view clip) {
    for (const Named& n : recent_)
        if (n.clip && n.name == clip) return n.clip;
    // Entries are replaced in turn, so the ninth miss overwrites the first.
    Named& n = recent_[nextRecent_++ % std::size(recent_)];
    n = {std::string(clip), clips_.Find(clip)};
    return n.clip;
}

}  // namespace ember
