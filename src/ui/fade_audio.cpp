/*
 * FadeSound starts a routine that each frame sets the volume to the share of fadeTime still left.
 */
#include "ui/fade_audio.h"

namespace ember {

EMBER_REFLECT(fadeAudio) {
    type.Field("source", &fadeAudio::source)
        .Field("fadeTime", &fadeAudio::fadeTime)
        .Method("FadeSound", &fadeAudio::FadeSound)
        .Routine("_FadeSound", &fadeAudio::_FadeSound);
}

void fadeAudio::FadeSound() {
    // With fadeTime 0 the routine's loop would not run even once, so the volume is set here.
    if (fadeTime != 0) StartRoutine("_FadeSound");
    else source->SetVolume(0);
}

Routine fadeAudio::_FadeSound() {
    float t = fadeTime;  // time left
    while (t > 0) {
        co_await NextFrame();
        t -= FrameTime();
        source->SetVolume(t / fadeTime);
    }
}

}  // namespace ember
