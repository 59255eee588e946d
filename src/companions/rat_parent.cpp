/*
 * Keeps the pack in a fixed slot order, so that a count picks out the rats that exist so far.
 * Start fills the first five slots and hands out the starting values; the newRat methods go
 * through Grow, which reads the slots before its own too, so they must be called in slot order.
 */
#include "companions/rat_parent.h"

#include "companions/wandering.h"
#include "platform/public/objects/object.h"

namespace ember {

namespace {
const SceneTag kPlayer("Player");
}  // namespace

EMBER_REFLECT(RatParent) {
    type.Field("damage", &RatParent::damage)
        .Field("range", &RatParent::range)
        .Field("Player", &RatParent::Player)
        .Field("rat", &RatParent::rat)
        .Field("Rat1", &RatParent::Rat1)
        .Field("Rat2", &RatParent::Rat2)
        .Field("Rat3", &RatParent::Rat3)
        .Field("Rat4", &RatParent::Rat4)
        .Field("Rat5", &RatParent::Rat5)
        .Field("Rat6", &RatParent::Rat6)
        .Field("Rat7", &RatParent::Rat7)
        .Field("Rat8", &RatParent::Rat8)
        .Method("newRat1", &RatParent::newRat1)
        .Method("newRat2", &RatParent::newRat2)
        .Method("newRat3", &RatParent::newRat3)
        .UsesTag(kPlayer);
}

// Each rat's own set-up runs after this, so its first waypoint is drawn with the values written
// here.
void RatParent::Start() {
    // Comes first, because NewRat reads the player's position.
    Player = FindWithTag(kPlayer);
    const auto pack = Pack();
    for (std::size_t i = 0; i < kFirstPack; ++i) *pack[i] = NewRat();
    for (std::size_t i = 0; i < kFirstPack; ++i) (*pack[i])->GetComponent<Wandering>()->damage = damage;
    for (std::size_t i = 0; i < kFirstPack; ++i) (*pack[i])->GetComponent<Wandering>()->maxDistance = range;
}

void RatParent::newRat1() { Grow(Rat6, 6); }
void RatParent::newRat2() { Grow(Rat7, 7); }
void RatParent::newRat3() { Grow(Rat8, 8); }

ObjectRef RatParent::NewRat() const { return Instantiate(rat, Player->Position()); }

void RatParent::Grow(ObjectRef& slot, std::size_t packSize) {
    // Filled before the loops, which reach this slot as the last of `packSize`.
    slot = NewRat();
    damage += kDamageStep;
    range += kRangeStep;
    const auto pack = Pack();
    // The new total is written, not a step added, so the newcomer matches the rest: from a range
    // of 2, three calls give 2.5, 3 and 3.5.
    for (std::size_t i = 0; i < packSize; ++i) (*pack[i])->GetComponent<Wandering>()->maxDistance = range;
    for (std::size_t i = 0; i < packSize; ++i) (*pack[i])->GetComponent<Wandering>()->damage = damage;
}

}  // namespace ember
