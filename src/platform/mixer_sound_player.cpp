/*
 * Plays clips through the mixer and remembers the voices it started.
 */
#include "platform/mixer_sound_player.h"

namespace ember {

SoundPlayer::Voice MixerSoundPlayer::Play(std::string_view clip, float volume, bool loop) {
    const VoiceId id = mixer_.Play(clips_.Find(clip), volume, loop);
    if (!id) return 0;
    // Finished voices are dropped at each successful start, so the list does not grow without end.
    std::erase_if(started_, [&](VoiceId v) { return !mixer_.IsPlaying(v); });
    started_.push_back(id);
    return ToVoice(id);
}

void MixerSoundPlayer::StopAll() {
    for (VoiceId v : started_) mixer_.Stop(v);
    started_.clear();
}

}  // namespace ember
