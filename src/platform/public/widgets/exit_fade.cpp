/*
 * Raises the image's alpha a little each frame while the animator's exit bool is set.
 */
#include "platform/public/widgets/exit_fade.h"

#include "platform/public/objects/object.h"
#include "platform/public/widgets/ui_image.h"

namespace ember {

EMBER_REFLECT(ExitFade) { type.Field("anim", &ExitFade::anim).Field("duration", &ExitFade::duration); }

void ExitFade::Update() {
    UiImage* image = GetObject().Find<UiImage>();
    if (!image || !anim->GetBool("exit")) return;
    // A 0.025 s frame over 2.5 s adds 0.01; without a positive duration it jumps to 1.
    image->color.a = duration > 0 ? Clamp(image->color.a + FrameTime() / duration, 0, 1) : 1;
}

}  // namespace ember
