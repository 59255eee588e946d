// One rat of the rat pack: it roams about the player and bites every enemy that runs into it,
// once per entry, with no cool-down. Its pack's owner (RatParent) writes `damage` and
// `maxDistance`.
#pragma once

#include "platform/public/components/sprite.h"
#include "platform/public/objects/component.h"

namespace ember {

class Wandering : public Component {
    EMBER_COMPONENT(Wandering)
    float speed = 0;        // world units per second
    float range = 0;        // arrival radius
    float damage = 0;       // of one bite
    float maxDistance = 0;  // half the side of the waypoint square around the player
    Vec2 wayPoint;          // where it walks to
    ObjectRef Player;       // the avatar, looked up by tag at set-up

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void SetNewDestination();

private:
    Ref<Sprite> sprite_;  // what the facing flips
};

}  // namespace ember
