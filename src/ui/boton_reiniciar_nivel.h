// The restart button: the "exit" transition plays for 3 seconds of game time, then the active
// scene is loaded afresh. Game speed is set to 1 first, so a restart pressed while the game is
// halted still gets there.
#pragma once

#include "platform/public/components/animator.h"
#include "platform/public/objects/component.h"

namespace ember {

class Botonreiniciarnivel : public Component {
    EMBER_COMPONENT(Botonreiniciarnivel)
    Ref<Animator> anim;

    void Reiniciar();
    void load();
};

}  // namespace ember
