// A one-shot screen-shake trigger: game code raises `start`; at this component's next frame
// step the flag is cleared and the actions wired into `shock` run (how strong, how long and
// which camera is scene data). Several requests before that step give one shake; none while the
// player has switched screen shake off.
#pragma once

#include "platform/public/data/event_list.h"
#include "platform/public/objects/component.h"
#include "shared/roles.h"

namespace ember {

class Shake : public Component, public ShakeRequests {
    EMBER_COMPONENT(Shake)
    bool start = false;
    EventList shock;

    void Update() override;
    void Request() override { start = true; }
};

}  // namespace ember
