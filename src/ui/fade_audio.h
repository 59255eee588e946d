// Fades one music source out to silence over `fadeTime` seconds of game time, frame by frame.
// The source is silenced, not stopped.
#pragma once

#include "platform/public/components/audio_source.h"
#include "platform/public/objects/component.h"

namespace ember {

class fadeAudio : public Component {
    EMBER_COMPONENT(fadeAudio)
    Ref<AudioSource> source;
    float fadeTime = 1;  // seconds of game time

    void FadeSound();
    Routine _FadeSound();
};

}  // namespace ember
