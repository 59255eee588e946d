#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/physics/serial_sort.h"

namespace ember::physics {

namespace {

constexpr std::uint32_t kNoGroup = 0xFFFFFFFFu;

}  // namespace

void ContactTracker::Begin(const Colliders& colliders) {
    colliders_ = colliders;
    const std::size_t slots = colliders.generation.size();
    if (groupOf_.size() < slots) {
        groupOf_.resize(slots, kNoGroup);
        ended_.resize(slots, 0);
        marks_.resize(slots, 0);
    }
    for (std::uint32_t s : colliders.ended) ended_[s] = 1;
    nextAreas_.clear();
    nextContacts_.clear();
}

void ContactTracker::End() {
    for (std::uint32_t s : colliders_.ended) ended_[s] = 0;
    // Groups of areas that are gone point nowhere, so a later area in the same slot starts empty.
    for (const AreaContacts& group : areas_) groupOf_[group.slot] = kNoGroup;
    areas_.swap(nextAreas_);
    contacts_.swap(nextContacts_);
    for (std::uint32_t g = 0; g < areas_.size(); ++g) groupOf_[areas_[g].slot] = g;
}

std::span<const ContactTracker::Contact> ContactTracker::Previous(std::uint32_t slot) const {
    const std::uint32_t g = groupOf_[slot];
    // An area switched off or destroyed since then has lost its old contacts.
    if (g == kNoGroup || ended_[slot]) return {};
    const AreaContacts& group = areas_[g];
    return {contacts_.data() + group.begin, group.count};
}

// A collider is still inside when it was inside, is found again, and has not ended in between;
// every other one found has entered.
ContactTracker::Finder ContactTracker::BeginArea(std::uint32_t area) {
    area_ = area;
    before_ = Previous(area);
    const auto places = static_cast<std::uint32_t>(before_.size());
    if (ticket_ > 0xFFFFFFFFu - 1 - places) {
        // After four billion contacts: the oldest marks could match again, so wipe them all.
        std::fill(marks_.begin(), marks_.end(), 0);
        ticket_ = 0;
    }
    ticket_ += 1;  // never 0, which every mark is at first
    std::uint32_t* marks = marks_.data();
    if (colliders_.ended.empty()) {
        for (std::uint32_t k = 0; k < places; ++k) marks[before_[k].other] = ticket_ + k;
    } else {
        for (std::uint32_t k = 0; k < places; ++k) {
            if (!ended_[before_[k].other]) marks[before_[k].other] = ticket_ + k;
        }
    }
    kept_.assign(places, 0);
    entrants_.clear();
    Finder finder;
    finder.marks_ = marks;
    finder.ticket_ = ticket_;
    finder.before_ = places;
    finder.kept_ = kept_.data();
    finder.keptCount_ = 0;
    finder.entrants_ = &entrants_;
    ticket_ += places;
    return finder;
}

void ContactTracker::EndArea(const Finder& finder, std::vector<ContactEvent>& out) {
    const ColliderId area{area_, colliders_.generation[area_]};
    const auto begin = static_cast<std::uint32_t>(nextContacts_.size());
    if (finder.keptCount_ == before_.size()) {
        // Nobody left: all the old contacts stay, in their order.
        nextContacts_.insert(nextContacts_.end(), before_.begin(), before_.end());
        for (const Contact& c : before_) out.push_back({ContactKind::Stay, area, {c.other, c.generation}});
    } else {
        for (std::size_t k = 0; k < before_.size(); ++k) {
            if (!kept_[k]) continue;
            const Contact& c = before_[k];
            nextContacts_.push_back(c);
            out.push_back({ContactKind::Stay, area, {c.other, c.generation}});
        }
    }
    SortByCreation(entrants_);
    for (std::uint32_t other : entrants_) {
        const ColliderId id{other, colliders_.generation[other]};
        nextContacts_.push_back({other, id.generation});
        out.push_back({ContactKind::Enter, area, id});
        out.push_back({ContactKind::Stay, area, id});
    }
    // An area with nothing inside keeps no group: its slot reads as empty at the next step.
    const auto count = static_cast<std::uint32_t>(nextContacts_.size()) - begin;
    if (count > 0) nextAreas_.push_back({area_, begin, count});
}

void ContactTracker::SortByCreation(std::vector<std::uint32_t>& slots) {
    if (slots.size() < 2) return;
    keyed_.clear();
    for (std::uint32_t s : slots) keyed_.push_back({colliders_.serial[s], s});
    SortBySerial(keyed_, keyedScratch_);
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = keyed_[i].slot;
}

}  // namespace ember::physics
