// Beside a sprite: a picture it never covers. Where the two meet, its object's sprite is drawn
// just behind that picture, however much lower it stands (a companion at the mage's feet is
// drawn under the mage). Apart, it sorts by its height as any sprite does. A component of its
// own, so that the sprites of a crowd carry nothing for the few that need it.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class Sprite;

class SpriteUnder : public Component {
    EMBER_COMPONENT(SpriteUnder)
    Ref<Sprite> over;  // the picture it stays under; none: it sorts by its height alone
};

}  // namespace ember
