/*
 * Keeps raw axes by name, clamped when written; reading an unknown one does not create it.
 */
#include "platform/public/input/input.h"

namespace ember {

float Input::GetAxisRaw(std::string_view axis) const {
    auto it = axes_.find(axis);
    return it == axes_.end() ? 0 : it->second;
}

void Input::SetAxis(std::string_view axis, float value) { axes_[std::string(axis)] = Clamp(value, -1, 1); }

}  // namespace ember
