/*
 * Copies the weapon's charge state to the label and the glow each frame, and pulses the glow's
 * alpha.
 */
#include "ui/charge_ready.h"

#include <cmath>
#include <numbers>

#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(ChargeReady) {
    type.Field("weapon", &ChargeReady::weapon)
        .Field("glow", &ChargeReady::glow)
        .Field("label", &ChargeReady::label)
        .Field("idle", &ChargeReady::idle)
        .Field("armed", &ChargeReady::armed)
        .Field("pulse", &ChargeReady::pulse);
}

void ChargeReady::Update() {
    const bool ready = weapon->isCharged;
    label->text = ready ? armed : idle;
    glow->GetObject().SetActive(ready);
    const double turns = GameTime() * pulse;
    // Only the fraction of a turn becomes the angle, so precision holds as game time grows: 2.25
    // turns give a quarter turn, alpha 1.
    const float phase = float((turns - std::floor(turns)) * 2 * std::numbers::pi);
    glow->color.a = ready ? 0.6f + 0.4f * Sin(phase) : 0;
}

}  // namespace ember
