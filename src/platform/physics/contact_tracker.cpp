#include "platform/physics/contact_tracker.h"

#include <algorithm>

namespace ember::physics {

namespace {

constexpr std::uint32_t kNoGroup = 0xFFFFFFFFu;

}  // namespace

void ContactTracker::Update(std::span<const std::uint32_t> areas,
                            std::span<const Overlap> overlaps, const Colliders& colliders,
                            std::vector<ContactEvent>& out) {
    const std::size_t slots = colliders.generation.size();
    if (found_.size() < slots) {
        found_.resize(slots, 0);
        kept_.resize(slots, 0);
        groupOf_.resize(slots, kNoGroup);
    }
    GroupByArea(areas.size(), overlaps);

    nextAreas_.clear();
    nextContacts_.clear();
    for (std::size_t a = 0; a < areas.size(); ++a) {
        const std::span<const std::uint32_t> found(others_.data() + start_[a],
                                                   start_[a + 1] - start_[a]);
        UpdateArea(areas[a], found, colliders, out);
    }

    // Groups of areas that are gone point nowhere, so a later area in the same slot starts empty.
    for (const AreaContacts& group : areas_) groupOf_[group.slot] = kNoGroup;
    areas_.swap(nextAreas_);
    contacts_.swap(nextContacts_);
    for (std::uint32_t g = 0; g < areas_.size(); ++g) groupOf_[areas_[g].slot] = g;
}

// A counting sort of the overlaps by area, one pass to count and one to place.
void ContactTracker::GroupByArea(std::size_t areaCount, std::span<const Overlap> overlaps) {
    start_.assign(areaCount + 1, 0);
    for (const Overlap& o : overlaps) ++start_[o.area + 1];
    for (std::size_t a = 1; a <= areaCount; ++a) start_[a] += start_[a - 1];
    fill_.assign(start_.begin(), start_.end() - 1);
    others_.resize(overlaps.size());
    for (const Overlap& o : overlaps) others_[fill_[o.area]++] = o.other;
}

std::span<const ContactTracker::Contact> ContactTracker::Previous(std::uint32_t slot,
                                                                  std::uint32_t life) const {
    const std::uint32_t g = groupOf_[slot];
    if (g == kNoGroup) return {};
    const AreaContacts& group = areas_[g];
    // An area switched off or destroyed since then has a new life: its old contacts are over.
    if (group.life != life) return {};
    return {contacts_.data() + group.begin, group.count};
}

void ContactTracker::UpdateArea(std::uint32_t slot, std::span<const std::uint32_t> found,
                                const Colliders& colliders, std::vector<ContactEvent>& out) {
    const std::span<const Contact> before = Previous(slot, colliders.life[slot]);
    if (found.empty()) return;  // whatever was inside left: nothing to report, nothing to keep
    const ColliderId area{slot, colliders.generation[slot]};
    const auto begin = static_cast<std::uint32_t>(nextContacts_.size());

    const std::uint32_t ticket = NextTicket();
    for (std::uint32_t other : found) found_[other] = ticket;
    for (const Contact& c : before) {
        if (found_[c.other] != ticket || colliders.life[c.other] != c.life) continue;
        kept_[c.other] = ticket;
        nextContacts_.push_back(c);
        out.push_back({ContactKind::Stay, area, {c.other, colliders.generation[c.other]}});
    }

    entrants_.clear();
    for (std::uint32_t other : found) {
        if (kept_[other] != ticket) entrants_.push_back(other);
    }
    std::sort(entrants_.begin(), entrants_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return colliders.serial[a] < colliders.serial[b];
    });
    for (std::uint32_t other : entrants_) {
        const ColliderId id{other, colliders.generation[other]};
        nextContacts_.push_back({other, colliders.life[other]});
        out.push_back({ContactKind::Enter, area, id});
        out.push_back({ContactKind::Stay, area, id});
    }

    const auto count = static_cast<std::uint32_t>(nextContacts_.size()) - begin;
    nextAreas_.push_back({slot, colliders.life[slot], begin, count});
}

std::uint32_t ContactTracker::NextTicket() {
    if (++ticket_ == 0) {
        // After four billion area updates: old marks could match again, so wipe them.
        std::fill(found_.begin(), found_.end(), 0);
        std::fill(kept_.begin(), kept_.end(), 0);
        ticket_ = 1;
    }
    return ticket_;
}

}  // namespace ember::physics
