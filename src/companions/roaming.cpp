#include "companions/roaming.h"

#include "platform/public/components/collider.h"

namespace ember::roaming {

void LockOn(const Collider& other, Vec2& wayPoint, bool& WPisEnemie) {
    if (!other.GetObject().CompareTag(kEnemie)) return;
    wayPoint = other.GetObject().Position();
    WPisEnemie = true;
}

}  // namespace ember::roaming
