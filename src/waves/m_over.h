// Straight motion for a copied object: its body keeps `velocity` (world axes; it does not turn
// with the object), set again every frame whatever pushed it since, and the object goes 10 s
// after it first runs. The arrows of the volleys carry one.
#pragma once

#include "platform/public/components/body.h"
#include "platform/public/objects/component.h"

namespace ember {

class MOver : public Component {
    EMBER_COMPONENT(MOver)
    Vec2 velocity;  // world units per second
    Ref<Body> rb;

    void Start() override;
    void Update() override;
};

}  // namespace ember
