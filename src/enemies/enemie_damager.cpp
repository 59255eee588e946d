/*
 * Passes damage and source to HitEnemie as they stand at the moment of entry; objects without the
 * enemy tag are ignored.
 */
#include "enemies/enemie_damager.h"

#include "platform/collider.h"
#include "platform/object.h"

namespace ember {

EMBER_REFLECT(EnemieDamager) {
    type.Field("damage", &EnemieDamager::damage).State("source", &EnemieDamager::source);
}

void EnemieDamager::OnTriggerEnter(Collider& other) {
    if (other.GetObject().Tag() == "Enemie") HitEnemie(other.GetObject(), damage, source);
}

}  // namespace ember
