// A healing potion lying on the field: the player who touches it gains a third of the maximum
// life (the life's own frame step cuts an overflow back) and sees the amount rise above the
// mage. It sits on the child of a potion copy, whose root hangs under the PotionsSpawner.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class Potion : public Component {
    EMBER_COMPONENT(Potion)

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ember
