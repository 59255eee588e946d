// Shows its object only in a developer's run (emberwood --dev, a page opened with ?dev): the
// level's corner of game-speed buttons, which a player pressing "go on" must never meet. A
// player's run switches the object off at its set-up; a scenario may switch it on again.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class DeveloperOnly : public Component {
    EMBER_COMPONENT(DeveloperOnly)

    void Start() override;
};

}  // namespace ember
