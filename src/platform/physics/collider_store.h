// The colliders of a physics world: one array per property, indexed by slot, so that building a
// layer's grid reads only centres, reaches and flags.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/body_store.h"
#include "platform/physics/definitions.h"
#include "platform/physics/layer_grid.h"
#include "platform/public/components/shape.h"
#include "platform/public/engine/math.h"
#include "platform/public/memory/slot_pool.h"

namespace ember::physics {

struct ColliderStore {
    SlotPool pool;
    std::vector<Vec2> centre;  // in the world, kept up to date with the body it rides on
    std::vector<float> reach;  // the shape's bounding radius
    std::vector<Shape> shape;
    std::vector<std::uint8_t> layer;
    std::vector<std::uint8_t> trigger;
    // What its grid entries say (see LayerGrid::Entry); the slot takes 29 bits of it, so a world
    // holds at most half a billion colliders.
    std::vector<std::uint32_t> tag;
    std::vector<std::uint8_t> enabled;
    std::vector<std::uint32_t> body;        // slot, or kNone when free-standing
    std::vector<std::uint32_t> nextOnBody;  // the next collider on the same body, or kNone
    std::vector<Vec2> offset;
    std::vector<std::uint64_t> userData;
    std::vector<std::uint64_t> serial;       // creation order
    std::vector<std::uint32_t> memberIndex;  // place in its layer's list while enabled
    std::uint64_t created = 0;

    // The layer must be valid and the body live, or kNone.
    std::uint32_t Add(const ColliderDef& def, std::uint32_t bodySlot);
    void Remove(std::uint32_t slot);

    bool IsLive(ColliderId id) const { return pool.IsLive(id.index, id.generation); }
    ColliderId Id(std::uint32_t slot) const { return {slot, pool.Generation(slot)}; }
    void SetShape(std::uint32_t slot, const Shape& s) {
        shape[slot] = s;
        reach[slot] = s.BoundingRadius();
        tag[slot] = (tag[slot] & ~LayerGrid::kBox) | (s.kind == ShapeKind::Box ? LayerGrid::kBox : 0);
    }
};

}  // namespace ember::physics
