/*
 * Registers the button's settings and press state, and ends a press when the button is switched
 * off.
 */
#include "platform/public/widgets/button.h"

namespace ember {

EMBER_REFLECT(Button) {
    type.Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable)
        .State("pressed", &Button::pressed)
        .State("focused", &Button::focused)
        .State("heldBy", &Button::heldBy);
}

void Button::OnDisable() {
    pressed = false;
    heldBy = -1;
}

}  // namespace ember
