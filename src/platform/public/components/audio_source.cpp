/*
 * Plays one sound clip for an object through the engine's sound player, which may be absent.
 * voice_ is the handle of the running sound, 0 for none, while playing_ records that the source is
 * meant to sound, even without a voice.
 */
#include "platform/public/components/audio_source.h"

#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(AudioSource) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume_)
        .Field("loop", &AudioSource::loop)
        .Field("playOnStart", &AudioSource::playOnStart)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .State("playing", &AudioSource::playing_)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

SoundPlayer* AudioSource::Player() const { return GetEngine().Sound(); }

void AudioSource::SetVolume(float v) {
    volume_ = Clamp(v, 0, 1);
    if (SoundPlayer* p = Player(); p && voice_) p->SetVolume(voice_, volume_);
}

void AudioSource::OnValidate() { SetVolume(volume_); }

void AudioSource::Play() {
    // Stop keeps the source to one voice; it also clears playing_, so it must come first.
    Stop();
    playing_ = true;
    if (SoundPlayer* p = Player()) voice_ = p->Play(clip, volume_, loop);
}

void AudioSource::PlayAgainIfLooping() {
    if (loop && playing_ && !voice_ && GetObject().ActiveInHierarchy()) Play();
}

void AudioSource::Stop() {
    playing_ = false;
    if (SoundPlayer* p = Player(); p && voice_) p->Stop(voice_);
    voice_ = 0;
}

void AudioSource::Start() {
    if (playOnStart) Play();
}

// A switched-off source is silent and takes up where it was when switched on again, unless it
// plays anew at each switch-on.
void AudioSource::OnEnable() {
    if (playOnEnable) return Play();
    if (SoundPlayer* p = Player(); p && voice_) p->SetPaused(voice_, false);
}

// Keeps voice_ and playing_, so that OnEnable can resume the same voice.
void AudioSource::OnDisable() {
    if (SoundPlayer* p = Player(); p && voice_) p->SetPaused(voice_, true);
}

void AudioSource::OnRemove() { Stop(); }

}  // namespace ember
