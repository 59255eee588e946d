/*
 * Leaves the whole countdown to one delayed Remove, with no per-frame work.
 */
#include "waves/auto_destroyer.h"

#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(AutoDestroyer) { type.Field("timpo", &AutoDestroyer::timpo); }

void AutoDestroyer::Start() { Remove(GetObject(), timpo); }

}  // namespace ember
