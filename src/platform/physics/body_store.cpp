/*
 * Hands out body slots from the pool and fills the same index in the parallel arrays; Remove only
 * clears the live flag and releases the slot.
 */
#include "platform/physics/body_store.h"

namespace ember::physics {

std::uint32_t BodyStore::Add(const BodyDef& def) {
    const std::uint32_t slot = pool.Acquire().index;
    // A slot one past the end lengthens every array together; a reused slot finds its place
    // already there.
    if (slot == live.size()) {
        const std::size_t n = slot + 1;
        live.resize(n);
        kind.resize(n);
        position.resize(n);
        velocity.resize(n);
        force.resize(n);
        target.resize(n);
        moving.resize(n);
        mass.resize(n);
        drag.resize(n);
        firstCollider.resize(n);
        roundSide.resize(n);
    }
    live[slot] = 1;
    kind[slot] = def.kind;
    position[slot] = def.position;
    velocity[slot] = def.velocity;
    force[slot] = {};
    moving[slot] = 0;
    // A mass of -2 or 0 becomes BodyDef's default of 1.
    mass[slot] = def.mass > 0 ? def.mass : BodyDef{}.mass;
    drag[slot] = def.drag > 0 ? def.drag : 0;
    firstCollider[slot] = kNone;
    roundSide[slot] = 0;
    return slot;
}

void BodyStore::Remove(std::uint32_t slot) {
    live[slot] = 0;
    pool.Release(slot);
}

}  // namespace ember::physics
