// A plain keyboard mover: each physics step its body travels by the raw arrow/WASD axes times
// `moveSpeed` (not normalised: a diagonal is √2 times as fast). No code links it to the avatar;
// the scene data decides which body, if any, it moves.
#pragma once

#include "platform/public/components/body.h"
#include "platform/public/objects/component.h"

namespace ember {

class compMov : public Component {
    EMBER_COMPONENT(compMov)
    float moveSpeed = 5;  // world units per second per unit of axis input
    Ref<Body> rb;

    void Update() override;
    void FixedUpdate() override;

private:
    Vec2 movement;  // the last raw axis reading
};

}  // namespace ember
