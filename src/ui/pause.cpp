/*
 * Sets the game speed to 0 or 1 through methods the scene data can call; `pause` halts without
 * showing the panel, `p` does both.
 */
#include "ui/pause.h"

#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(Pause) {
    type.Field("panel", &Pause::panel)
        .Method("pause", &Pause::pause)
        .Method("Unpause", &Pause::Unpause)
        .Method("p", &Pause::p);
}

void Pause::Start() { SetGameSpeed(1); }
void Pause::pause() { SetGameSpeed(0); }
void Pause::Unpause() { SetGameSpeed(1); }

void Pause::p() {
    SetGameSpeed(0);
    panel->SetActive(true);
}

}  // namespace ember
