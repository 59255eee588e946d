#include "enemies/enemie_damager.h"

#include "enemies/simple_enemie.h"
#include "platform/collider.h"
#include "platform/object.h"

namespace ember {

EMBER_REFLECT(EnemieDamager) { type.Field("damage", &EnemieDamager::damage); }

void EnemieDamager::OnTriggerEnter(Collider& other) {
    if (other.GetObject().Tag() == "Enemie") other.GetObject().GetComponent<SimpleEnemie>()->Hit(damage);
}

}  // namespace ember
