/*
 * Raises the alpha of the image on its own object at each update while the animator's "exit" is
 * true.
 */
#include "platform/widgets/exit_fade.h"

#include "platform/object.h"
#include "platform/widgets/ui_image.h"

namespace ember {

EMBER_REFLECT(ExitFade) { type.Field("anim", &ExitFade::anim).Field("duration", &ExitFade::duration); }

void ExitFade::Update() {
    UiImage* image = GetObject().Find<UiImage>();
    if (!image || !anim->GetBool("exit")) return;
    // With a duration of 2.5, a frame of 0.025 s adds 0.01; zero or less goes opaque at once.
    image->color.a = duration > 0 ? Clamp(image->color.a + FrameTime() / duration, 0, 1) : 1;
}

}  // namespace ember
