/*
 * Registers the touch actions and frees the area from its finger, running the release actions only
 * in LetGo.
 */
#include "platform/public/widgets/touch_area.h"

namespace ember {

EMBER_REFLECT(TouchArea) {
    type.Field("onPress", &TouchArea::onPress)
        .Field("onDrag", &TouchArea::onDrag)
        .Field("onRelease", &TouchArea::onRelease)
        .State("heldBy", &TouchArea::heldBy);
}

void TouchArea::LetGo() {
    if (heldBy < 0) return;
    // Cleared first, so a LetGo called by a release action returns at once.
    heldBy = -1;
    onRelease.Invoke(*this);
}

void TouchArea::OnDisable() { heldBy = -1; }

}  // namespace ember
