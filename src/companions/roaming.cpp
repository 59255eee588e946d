/*
 * The steps of the enemy lock and the strike that need no template: LockOn raises the flag and
 * EndStrike lowers it.
 */
#include "companions/roaming.h"

#include "platform/public/components/collider.h"

namespace ember::roaming {

void LockOn(const Collider& other, Vec2& wayPoint, bool& WPisEnemie) {
    if (!other.GetObject().CompareTag(kEnemie)) return;
    wayPoint = other.GetObject().Position();
    WPisEnemie = true;
}

Routine Strike::OpenHitBox(const Ref<Sprite>& sprite, const ObjectRef& right, const ObjectRef& left) const {
    co_await Wait(open);
    (sprite->flipX ? left : right)->SetActive(true);
    co_await Wait(0.01f);
    // Both are closed, since the facing may have flipped during the wait.
    left->SetActive(false);
    right->SetActive(false);
}

Routine Strike::EndStrike(const Ref<Animator>& anim, bool& WPisEnemie) const {
    co_await Wait(end);
    WPisEnemie = false;
    anim->Play(run);
}

}  // namespace ember::roaming
