/*
 * Takes an enemy's place as the waypoint and raises the flag, which it never clears.
 */
#include "companions/roaming.h"

#include "platform/collider.h"

namespace ember::roaming {

void LockOn(const Collider& other, Vec2& wayPoint, bool& WPisEnemie) {
    if (other.GetObject().Tag() != "Enemie") return;
    wayPoint = other.GetObject().Position();
    WPisEnemie = true;
}

}  // namespace ember::roaming
