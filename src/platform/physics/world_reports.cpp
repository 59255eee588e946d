// Step 3 of a physics step: trigger areas against the layers they hear about.
//
// For each pair of layers the smaller side is walked and asks the other side's grid. Mostly the
// areas are the smaller side (the weapon, fireballs, companions against the enemies), and each
// area asks when its turn comes. Where the areas are the bigger side (the enemies' areas hearing
// about the one avatar), the few others ask the areas' grid first, and what they find waits for
// its area's turn. Areas that find nothing cost nothing beyond the grid they sit in.
#include <bit>

#include "platform/physics/serial_sort.h"
#include "platform/physics/world.h"

namespace ember::physics {

void World::ReportContacts(std::vector<ContactEvent>& out) {
    ChooseSides();
    PlanVisits();
    tracker_.Begin({colliders_.pool.Generations(), colliders_.serial, ended_});
    for (std::size_t i = 0; i < visits_.size();) {
        const std::uint32_t area = visits_[i].area;
        const std::uint32_t asks = walkFromAreas_[colliders_.layer[area]];
        const bool sole = asks == 0 && (i + 1 == visits_.size() || visits_[i + 1].area != area);
        if (sole && tracker_.KeepSole(area, visits_[i].other, out)) {
            ++i;
            continue;
        }
        ContactTracker::Finder finder = tracker_.BeginArea(area);
        for (; i < visits_.size() && visits_[i].area == area; ++i) {
            if (visits_[i].other != kNone) finder.Found(visits_[i].other);
        }
        for (std::uint32_t layers = asks; layers != 0; layers &= layers - 1) {
            FindInside(area, std::countr_zero(layers), finder);
        }
        tracker_.EndArea(out);
    }
    tracker_.End();
}

// For each pair of layers asked for, whether its areas or its others are walked.
void World::ChooseSides() {
    for (int areaLayer = 0; areaLayer < kLayerCount; ++areaLayer) {
        walkFromAreas_[areaLayer] = 0;
        walkFromOthers_[areaLayer] = 0;
        if (triggers_[areaLayer] == 0) continue;
        for (std::uint32_t others = table_.ReportedBy(areaLayer); others != 0; others &= others - 1) {
            const int otherLayer = std::countr_zero(others);
            const std::size_t otherCount = members_[otherLayer].size();
            if (otherCount == 0) continue;
            const std::uint32_t bit = std::uint32_t{1} << otherLayer;
            (triggers_[areaLayer] <= otherCount ? walkFromAreas_ : walkFromOthers_)[areaLayer] |= bit;
        }
    }
}

// The areas to update, in creation order: every area that asks the grids itself, and every area
// that a collider walked from the others' side was found in, with that collider.
void World::PlanVisits() {
    visits_.clear();
    for (int areaLayer = 0; areaLayer < kLayerCount; ++areaLayer) {
        if (walkFromAreas_[areaLayer] == 0) continue;
        for (std::uint32_t area : members_[areaLayer]) {
            if (colliders_.trigger[area]) visits_.push_back({colliders_.serial[area], area, kNone});
        }
    }
    for (int areaLayer = 0; areaLayer < kLayerCount; ++areaLayer) {
        for (std::uint32_t layers = walkFromOthers_[areaLayer]; layers != 0; layers &= layers - 1) {
            const LayerGrid& grid = Grid(areaLayer);
            for (std::uint32_t other : members_[std::countr_zero(layers)]) {
                const Toucher touches = MakeToucher(other);
                grid.ForEachNear(colliders_.centre[other], colliders_.reach[other],
                                 [&](const LayerGrid::Entry& e) {
                                     if (!e.IsTrigger() || !touches(e)) return;
                                     visits_.push_back({colliders_.serial[e.Slot()], e.Slot(), other});
                                 });
            }
        }
    }
    SortBySerial(visits_, visitScratch_);
}

// One area against the grid of one layer it hears about. The usual case, a free-standing or
// riding circle over a layer of free-standing circles (the weapon's range over the enemies),
// needs no test beyond the grid's.
void World::FindInside(std::uint32_t area, int otherLayer, ContactTracker::Finder& finder) {
    const LayerGrid& grid = Grid(otherLayer);
    const Vec2 centre = colliders_.centre[area];
    const float reach = colliders_.reach[area];
    const bool plain = colliders_.layer[area] != otherLayer &&
                       (colliders_.tag[area] & LayerGrid::kBox) == 0 &&
                       (grid.Kinds() & (LayerGrid::kBox | LayerGrid::kRiding)) == 0;
    if (plain) {
        ContactTracker::Finder local = finder;  // a copy whose fields can stay in registers
        grid.ForEachNear(centre, reach, [&](const LayerGrid::Entry& e) { local.Found(e.Slot()); });
        finder = local;
        return;
    }
    const Toucher touches = MakeToucher(area);
    grid.ForEachNear(centre, reach, [&](const LayerGrid::Entry& e) {
        if (touches(e)) finder.Found(e.Slot());
    });
}

const LayerGrid& World::Grid(int layer) {
    LayerGrid& grid = grids_[layer];
    if (gridStep_[layer] == step_) return grid;
    gridStep_[layer] = step_;
    grid.Build(members_[layer], colliders_.centre, colliders_.reach, colliders_.tag);
    return grid;
}

}  // namespace ember::physics
