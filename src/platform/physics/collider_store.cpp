/*
 * Fills and frees collider slots but joins no list: linking to a body and entering a layer's list
 * are left to the caller.
 */
#include "platform/physics/collider_store.h"

namespace ember::physics {

std::uint32_t ColliderStore::Add(const ColliderDef& def, std::uint32_t bodySlot) {
    const std::uint32_t slot = pool.Acquire().index;
    if (slot == centre.size()) {
        const std::size_t n = slot + 1;
        centre.resize(n);
        reach.resize(n);
        shape.resize(n);
        layer.resize(n);
        trigger.resize(n);
        enabled.resize(n);
        body.resize(n);
        nextOnBody.resize(n);
        offset.resize(n);
        userData.resize(n);
        serial.resize(n);
        tag.resize(n);
        memberIndex.resize(n);
    }
    // Must come before SetShape, which adds the box bit to this value; the other way round, this
    // assignment would wipe it.
    tag[slot] = slot | (def.trigger ? LayerGrid::kTrigger : 0) | (bodySlot != kNone ? LayerGrid::kRiding : 0);
    SetShape(slot, def.shape);
    layer[slot] = static_cast<std::uint8_t>(def.layer);
    trigger[slot] = def.trigger;
    enabled[slot] = 0;  // the world switches it on, which puts it in its layer's list
    body[slot] = bodySlot;
    nextOnBody[slot] = kNone;
    offset[slot] = def.offset;
    // Already right for a free-standing collider; a riding one still needs its body's position
    // added.
    centre[slot] = def.offset;
    userData[slot] = def.userData;
    serial[slot] = created++;
    return slot;
}

void ColliderStore::Remove(std::uint32_t slot) {
    enabled[slot] = 0;
    pool.Release(slot);
}

}  // namespace ember::physics
