// Hurts every enemy that enters its trigger area, once per entry: the bear's shockwave, the
// wolf's moon. Its maker writes `damage` when it copies it, and `source`, the companion the hits
// are counted to.
#pragma once

#include "platform/public/objects/component.h"
#include "shared/words.h"

namespace ember {

class EnemieDamager : public Component {
    EMBER_COMPONENT(EnemieDamager)
    float damage = 0;
    HitSource source = HitSource::None;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ember
