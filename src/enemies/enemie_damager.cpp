/*
 * Turns the entry of an object tagged as an enemy into one HitEnemie call, with the damage and
 * source held at that moment.
 */
#include "enemies/enemie_damager.h"

#include "platform/public/components/collider.h"
#include "platform/public/objects/object.h"

namespace ember {

namespace {
const SceneTag kEnemie("Enemie");
}  // namespace

EMBER_REFLECT(EnemieDamager) {
    type.Field("damage", &EnemieDamager::damage).State("source", &EnemieDamager::source).UsesTag(kEnemie);
}

void EnemieDamager::OnTriggerEnter(Collider& other) {
    if (other.GetObject().CompareTag(kEnemie)) HitEnemie(other.GetObject(), damage, source);
}

}  // namespace ember
