/*
 * Start copies the explosion at its object's position, then gives copy and object separate
 * removals, 0.1 s each.
 */
#include "waves/explode_at_destroy.h"

#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(ExplodeAtDestroy) { type.Field("explosion", &ExplodeAtDestroy::explosion); }

void ExplodeAtDestroy::Start() {
    const ObjectRef burst = Instantiate(explosion, GetObject().Position());
    Remove(*burst, 0.1f);
    Remove(GetObject(), 0.1f);
}

}  // namespace ember
