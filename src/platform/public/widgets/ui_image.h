// A coloured picture in the interface (panels, bar fills, icons) or a plain coloured rectangle.
#pragma once

#include <string>

#include "platform/public/objects/component.h"

namespace ember {

class UiImage : public Component {
    EMBER_COMPONENT(UiImage)
    Color color;         // multiplies the sprite; the health bar writes its fill colour here
    std::string sprite;  // atlas sprite name; empty: a plain rectangle of `color`
    bool raycast = true;  // catches touches, so that what lies beneath does not get them
};

}  // namespace ember
