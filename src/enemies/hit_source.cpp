#include "enemies/hit_source.h"

#include "enemies/simple_enemie.h"
#include "platform/object.h"

namespace ember {

// The source is not counted yet: no one shows it. It stays a parameter so that counting it
// later touches this function only.
void HitEnemie(Object& enemy, float damage, HitSource /*source*/) {
    enemy.GetComponent<SimpleEnemie>()->Hit(damage);
}

}  // namespace ember
