// Fades one music source in to full volume over `fadeTime` seconds of game time, frame by
// frame, starting from whatever volume the source has (a fade-in source starts silent).
#pragma once

#include "platform/public/components/audio_source.h"
#include "platform/public/objects/component.h"

namespace ember {

class fadeInAudio : public Component {
    EMBER_COMPONENT(fadeInAudio)
    Ref<AudioSource> source;
    float fadeTime = 1;        // seconds of game time
    bool fadeAtStart = false;  // begin the fade at set-up

    void Start() override;
    void FadeSound();
    Routine _FadeSound();
};

}  // namespace ember
