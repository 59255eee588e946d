// Pause and resume. The scene that holds it starts at game speed 1, whatever the last scene
// left it at.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class Pause : public Component {
    EMBER_COMPONENT(Pause)
    ObjectRef panel;  // the pause panel, shown by p()

    void Start() override;
    void pause();
    void Unpause();  // leaves the panel alone: its button's own action hides it
    void p();
};

}  // namespace ember
