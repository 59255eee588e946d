// Hurts every enemy that enters its trigger area, once per entry: the bear's shockwave, the
// wolf's moon. Its maker writes `damage` when it copies it.
#pragma once

#include "platform/component.h"

namespace ember {

class EnemieDamager : public Component {
    EMBER_COMPONENT(EnemieDamager)
    float damage = 0;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ember
