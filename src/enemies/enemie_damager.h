// Hurts every enemy that enters its trigger area, once per entry: the bear's shockwave, the
// wolf's moon. Its maker writes `damage` when it copies it, and `source`, the companion the hits
// are counted to.
#pragma once

#include "enemies/hit_source.h"
#include "platform/component.h"

namespace ember {

class EnemieDamager : public Component {
    EMBER_COMPONENT(EnemieDamager)
    float damage = 0;
    HitSource source = HitSource::None;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ember
