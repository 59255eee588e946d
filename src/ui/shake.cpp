/*
 * Runs `shock` once for a raised `start`, lowering the flag first so that a request made by the
 * actions themselves is kept.
 */
#include "ui/shake.h"

#include "platform/public/engine/engine.h"

namespace ember {

EMBER_REFLECT(Shake) { type.Field("start", &Shake::start).Field("shock", &Shake::shock); }

void Shake::Update() {
    if (!start) return;
    start = false;
    shock.Invoke(*this);
}

}  // namespace ember
