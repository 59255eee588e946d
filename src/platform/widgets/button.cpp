/*
 * Registers the button's actions and interactable switch as fields, and its pressed and focused
 * flags as state.
 */
#include "platform/widgets/button.h"

namespace ember {

EMBER_REFLECT(Button) {
    type.Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable)
        .State("pressed", &Button::pressed)
        .State("focused", &Button::focused);
}

}  // namespace ember
