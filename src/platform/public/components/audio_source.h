// An audio source: a piece of music or a sound. Its volume is always kept within 0 to 1. A sound
// template is a template whose source plays when the copy starts; removing the copy stops it.
// A warning that is shown again and again rings each time it is switched on (playOnEnable).
#pragma once

#include "platform/public/components/sound_player.h"
#include "platform/public/data/shared_text.h"
#include "platform/public/objects/component.h"

namespace ember {

class AudioSource : public Component {
    EMBER_COMPONENT(AudioSource)
    SharedText clip;           // sound name in data/sounds; copies share their template's
    bool loop = false;
    bool playOnStart = true;   // plays when its object first runs (sound templates, music)
    bool playOnEnable = false; // plays from the beginning each time its object is switched on

    float Volume() const { return volume_; }
    void SetVolume(float v);
    void Play();
    void Stop();
    bool Playing() const { return voice_ != 0; }
    // After a while with no sound player (a run replayed silent), a looping sound the game still
    // asks for plays again, from its start.
    void PlayAgainIfLooping();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemove() override;
    void OnValidate() override;

private:
    SoundPlayer* Player() const;
    float volume_ = 1;
    SoundPlayer::Voice voice_ = 0;
    bool playing_ = false;  // what the game asked for; the voice follows it
};

}  // namespace ember
