// The bodies of a physics world: one array per property, indexed by slot, so that the step's
// loops read only what they use.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/definitions.h"
#include "platform/public/engine/math.h"
#include "platform/public/memory/slot_pool.h"

namespace ember::physics {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

struct BodyStore {
    SlotPool pool;
    std::vector<std::uint8_t> live;
    std::vector<BodyKind> kind;
    std::vector<Vec2> position;
    std::vector<Vec2> velocity;
    std::vector<Vec2> force;   // summed until the next step, which spends it
    std::vector<Vec2> target;  // where a move asked for the next step leads
    std::vector<std::uint8_t> moving;
    std::vector<float> mass;
    std::vector<float> drag;
    std::vector<std::uint32_t> firstCollider;  // the colliders riding on it, a linked list
    // The side a body pressed head-on against solids goes round them by: +1 to the left of its
    // way, −1 to the right, 0 while it is not stopped by one.
    std::vector<std::int8_t> roundSide;

    std::uint32_t Add(const BodyDef& def);
    void Remove(std::uint32_t slot);

    bool IsLive(BodyId id) const { return pool.IsLive(id.index, id.generation); }
    BodyId Id(std::uint32_t slot) const { return {slot, pool.Generation(slot)}; }
};

}  // namespace ember::physics
