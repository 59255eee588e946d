// Step 3 of a physics step: trigger areas against the layers they hear about.
#include <algorithm>
#include <bit>

#include "platform/physics/world.h"

namespace ember::physics {

void World::ReportContacts(std::vector<ContactEvent>& out) {
    ListAreas();
    overlaps_.clear();
    for (int areaLayer = 0; areaLayer < kLayerCount; ++areaLayer) {
        if (triggers_[areaLayer] == 0) continue;
        for (std::uint32_t others = table_.ReportedBy(areaLayer); others != 0; others &= others - 1) {
            FindOverlaps(areaLayer, std::countr_zero(others));
        }
    }
    const ContactTracker::Colliders colliders{colliders_.pool.Generations(), colliders_.life,
                                              colliders_.serial};
    tracker_.Update(areas_, overlaps_, colliders, out);
}

// This step's areas, in creation order: enabled triggers on a layer that hears about some layer.
void World::ListAreas() {
    if (triggerOrderHasGaps_) {
        std::erase_if(triggerOrder_, [&](const OrderedTrigger& t) {
            return !colliders_.pool.IsInUse(t.slot) || colliders_.serial[t.slot] != t.serial;
        });
        triggerOrderHasGaps_ = false;
    }
    areas_.clear();
    areaRank_.resize(colliders_.pool.Capacity());
    for (const OrderedTrigger& t : triggerOrder_) {
        if (!colliders_.enabled[t.slot] || table_.ReportedBy(colliders_.layer[t.slot]) == 0) continue;
        areaRank_[t.slot] = static_cast<std::uint32_t>(areas_.size());
        areas_.push_back(t.slot);
    }
}

// One pair of layers. The smaller side is walked and asks the other side's grid, so the enemies'
// areas hearing about the one avatar cost one query of the enemy grid, not one query each.
void World::FindOverlaps(int areaLayer, int otherLayer) {
    const std::vector<std::uint32_t>& others = members_[otherLayer];
    if (others.empty()) return;
    if (triggers_[areaLayer] <= others.size()) {
        const LayerGrid& grid = Grid(otherLayer);
        for (std::uint32_t area : members_[areaLayer]) {
            if (!colliders_.trigger[area]) continue;
            const std::uint32_t rank = areaRank_[area];
            grid.ForEachNear(colliders_.centre[area], colliders_.reach[area],
                             [&](const LayerGrid::Entry& e) {
                                 if (Touch(area, e)) overlaps_.push_back({rank, e.slot});
                             });
        }
    } else {
        const LayerGrid& grid = Grid(areaLayer);
        for (std::uint32_t other : others) {
            grid.ForEachNear(colliders_.centre[other], colliders_.reach[other],
                             [&](const LayerGrid::Entry& e) {
                                 if (e.trigger && Touch(other, e)) {
                                     overlaps_.push_back({areaRank_[e.slot], other});
                                 }
                             });
        }
    }
}

// The exact test after the grid's bounding circles met: nothing touches itself or a collider
// on its own body, and two circles need no more than the grid's test.
bool World::Touch(std::uint32_t a, const LayerGrid::Entry& b) const {
    if (a == b.slot) return false;
    const std::uint32_t body = colliders_.body[a];
    if (body != kNone && body == colliders_.body[b.slot]) return false;
    if (!b.box && colliders_.shape[a].kind == ShapeKind::Circle) return true;
    return Overlaps(colliders_.shape[a], colliders_.centre[a], colliders_.shape[b.slot], b.centre);
}

const LayerGrid& World::Grid(int layer) {
    LayerGrid& grid = grids_[layer];
    if (gridStep_[layer] == step_) return grid;
    gridStep_[layer] = step_;
    grid.Clear();
    for (std::uint32_t c : members_[layer]) {
        const bool box = colliders_.shape[c].kind == ShapeKind::Box;
        grid.Add({colliders_.centre[c], colliders_.reach[c], c, box, colliders_.trigger[c] != 0});
    }
    grid.Build();
    return grid;
}

}  // namespace ember::physics
