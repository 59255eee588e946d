#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <iterator>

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
    nextCount_ = 0;
}

void ContactTracker::End() {
    for (std::uint32_t s : colliders_.ended) ended_[s] = 0;
    // Groups of areas that are gone point nowhere, so a later area in the same slot starts empty.
    for (const AreaContacts& group : areas_) groupOf_[group.slot] = kNoGroup;
    areas_.swap(nextAreas_);
    contacts_.swap(nextContacts_);
    std::swap(count_, nextCount_);
    for (std::uint32_t g = 0; g < areas_.size(); ++g) groupOf_[areas_[g].slot] = g;
}

std::span<const ContactTracker::Contact> ContactTracker::Previous(std::uint32_t slot) const {
    const std::uint32_t g = groupOf_[slot];
    // An area switched off or destroyed since then has lost its old contacts.
    if (g == kNoGroup || ended_[slot]) return {};
    const AreaContacts& group = areas_[g];
    return {contacts_.data() + group.begin, group.count};
}

// Reads contacts as the Stay reports they make, so that the stayers of an area go into the
// caller's list in one insert, with one check of its room instead of one per report.
class ContactTracker::Stays {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = ContactEvent;
    using difference_type = std::ptrdiff_t;
    using pointer = const ContactEvent*;
    using reference = ContactEvent;

    Stays(ColliderId area, const Contact* at, const std::uint32_t* generation)
        : area_(area), at_(at), generation_(generation) {}
    ContactEvent operator*() const {
        return {ContactKind::Stay, area_, {at_->other, generation_[at_->other]}};
    }
    Stays& operator++() {
        ++at_;
        return *this;
    }
    Stays operator++(int) {
        Stays before = *this;
        ++at_;
        return before;
    }
    bool operator==(const Stays& other) const { return at_ == other.at_; }

private:
    ColliderId area_;
    const Contact* at_;
    const std::uint32_t* generation_;
};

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
    finder.entrants_ = &entrants_;
    ticket_ += places;
    return finder;
}

void ContactTracker::EndArea(std::vector<ContactEvent>& out) {
    const ColliderId area{area_, colliders_.generation[area_]};
    SortByCreation(entrants_);
    // The stayers first, in their order, then the entrants: the area's contacts in report order.
    const std::size_t begin = nextCount_;
    // Room for every old contact: keeping the stayers writes each old one, then moves on past
    // those kept.
    GrowNext(begin + before_.size() + entrants_.size());
    Contact* next = nextContacts_.data() + begin;
    Contact* write = next;
    const std::span<const Contact> before = before_;
    const std::uint8_t* kept = kept_.data();
    for (std::size_t k = 0; k < before.size(); ++k) {
        *write = before[k];
        write += kept[k];
    }
    const auto stayers = static_cast<std::size_t>(write - next);
    for (std::uint32_t other : entrants_) *write++ = {other};
    nextCount_ = static_cast<std::size_t>(write - nextContacts_.data());
    const std::uint32_t* generation = colliders_.generation.data();
    out.insert(out.end(), Stays(area, next, generation), Stays(area, next + stayers, generation));
    for (std::uint32_t other : entrants_) {
        const ColliderId id{other, generation[other]};
        out.push_back({ContactKind::Enter, area, id});
        out.push_back({ContactKind::Stay, area, id});
    }
    // An area with nothing inside keeps no group: its slot reads as empty at the next step.
    const auto count = static_cast<std::uint32_t>(nextCount_ - begin);
    if (count > 0) nextAreas_.push_back({area_, static_cast<std::uint32_t>(begin), count});
}

bool ContactTracker::KeepSole(std::uint32_t area, std::uint32_t other, std::vector<ContactEvent>& out) {
    const std::span<const Contact> before = Previous(area);
    if (before.size() != 1 || before[0].other != other || ended_[other]) return false;
    GrowNext(nextCount_ + 1);
    nextContacts_[nextCount_] = {other};
    nextAreas_.push_back({area, static_cast<std::uint32_t>(nextCount_), 1});
    ++nextCount_;
    const std::uint32_t* generation = colliders_.generation.data();
    out.push_back({ContactKind::Stay, {area, generation[area]}, {other, generation[other]}});
    return true;
}

// Grows by half again at least, like a vector, but never shrinks: the room is reused each step.
void ContactTracker::GrowNext(std::size_t size) {
    if (nextContacts_.size() < size) nextContacts_.resize(std::max(size, nextContacts_.size() * 3 / 2));
}

void ContactTracker::SortByCreation(std::vector<std::uint32_t>& slots) {
    if (slots.size() < 2) return;
    keyed_.clear();
    for (std::uint32_t s : slots) keyed_.push_back({colliders_.serial[s], s});
    SortBySerial(keyed_, keyedScratch_);
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = keyed_[i].slot;
}

}  // namespace ember::physics
