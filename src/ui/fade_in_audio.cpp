/*
 * FadeSound, called from outside or by Start, begins a routine that each frame sets the volume to
 * the share of fadeTime elapsed.
 */
#include "ui/fade_in_audio.h"

namespace ember {

EMBER_REFLECT(fadeInAudio) {
    type.Field("source", &fadeInAudio::source)
        .Field("fadeTime", &fadeInAudio::fadeTime)
        .Field("fadeAtStart", &fadeInAudio::fadeAtStart)
        .Method("FadeSound", &fadeInAudio::FadeSound)
        .Routine("_FadeSound", &fadeInAudio::_FadeSound);
}

void fadeInAudio::Start() {
    if (fadeAtStart) FadeSound();
}

void fadeInAudio::FadeSound() {
    // With fadeTime 0 the routine's loop would never run and the source would keep its old volume.
    if (fadeTime != 0) StartRoutine("_FadeSound");
    else source->SetVolume(1);
}

Routine fadeInAudio::_FadeSound() {
    float t = 0.01f;  // time elapsed; not 0
    while (t < fadeTime) {
        co_await NextFrame();
        t += FrameTime();
        source->SetVolume(t / fadeTime);
    }
}

}  // namespace ember
