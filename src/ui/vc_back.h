// The intro glide: from the start of the level one body is driven at a fixed velocity; 3.1 s of
// game time later a particle burst plays, the screen shakes and the body is left to itself
// (its own drag decides whether it stops).
#pragma once

#include "platform/public/components/body.h"
#include "platform/public/components/particle_effect.h"
#include "platform/public/objects/component.h"
#include "ui/shake.h"

namespace ember {

class VCBack : public Component {
    EMBER_COMPONENT(VCBack)
    Ref<ParticleEffect> ps;  // the burst at the end of the glide
    Ref<Shake> ss;           // the shake at the end of the glide
    Vec2 velocity;           // world units per second
    Ref<Body> rb;            // the body that glides
    bool go = false;         // the glide is being driven; the scene data starts it, back() ends it

    void Start() override;
    void Update() override;
    void back();
};

}  // namespace ember
