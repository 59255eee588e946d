// The game-speed buttons. The names are old: pordos halts the game and porcuatro runs it at 32
// times normal speed.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class timeModifier : public Component {
    EMBER_COMPONENT(timeModifier)

    void pordos();
    void normal();
    void porcuatro();
};

}  // namespace ember
