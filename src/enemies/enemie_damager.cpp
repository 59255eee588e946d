#include "enemies/enemie_damager.h"

#include "enemies/simple_enemie.h"
#include "platform/collider.h"
#include "platform/object.h"

namespace ember {

namespace {
const SceneTag kEnemie("Enemie");
}  // namespace

EMBER_REFLECT(EnemieDamager) { type.Field("damage", &EnemieDamager::damage).UsesTag(kEnemie); }

void EnemieDamager::OnTriggerEnter(Collider& other) {
    if (other.GetObject().CompareTag(kEnemie)) other.GetObject().GetComponent<SimpleEnemie>()->Hit(damage);
}

}  // namespace ember
