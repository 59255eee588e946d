// Remembers which colliders are inside each trigger area from one physics step to the next, and
// turns the overlaps found in a step into reports: Enter once per entry, Stay every step.
//
// Report order, stable from step to step: areas in the order they are updated (the world goes
// by creation order); within an area, first the colliders that were already inside, in the order
// they came in, then this step's entrants in creation order, each with its Enter and then its
// Stay. An entering collider is reported as staying in its first step as well, so "every step
// with a collider inside" is exactly the steps with a Stay.
//
// A step: Begin; for each area BeginArea, the Finder's Found for each collider inside it (once
// each, in any order), EndArea; then End. Contacts of areas not updated in a step, and with colliders not
// found in it, end without a report.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/contact_event.h"

namespace ember::physics {

class ContactTracker {
public:
    // What the tracker reads about colliders, indexed by slot.
    struct Colliders {
        std::span<const std::uint32_t> generation;
        std::span<const std::uint64_t> serial;  // creation order
        // The slots of colliders destroyed or switched off since the last step (repeats are
        // fine): whatever they were inside is over, even if they, or a new collider in their
        // slot, are found there again.
        std::span<const std::uint32_t> ended;
    };

    // Takes what BeginArea found inside one area. A small value of its own, so that the loop
    // over a big area's finds keeps its counters in registers.
    class Finder {
    public:
        void Found(std::uint32_t other) {
            const std::uint32_t place = marks_[other] - ticket_;
            if (place < before_) {
                kept_[place] = 1;
            } else {
                entrants_->push_back(other);
            }
        }

    private:
        friend class ContactTracker;
        const std::uint32_t* marks_;
        std::uint32_t ticket_;
        std::uint32_t before_;
        std::uint8_t* kept_;
        std::vector<std::uint32_t>* entrants_;
    };

    void Begin(const Colliders& colliders);
    Finder BeginArea(std::uint32_t area);
    void EndArea(std::vector<ContactEvent>& out);
    // In place of BeginArea, Found(other) and EndArea for an area that only `other` was found
    // in, when `other` alone was inside it at the last step and has not ended: the usual case
    // of a crowd's areas round the one avatar, in a few reads. False, with nothing done, for any
    // other case.
    bool KeepSole(std::uint32_t area, std::uint32_t other, std::vector<ContactEvent>& out);
    void End();

    // Colliders inside areas after the last step.
    std::size_t ContactCount() const { return count_; }

private:
    // The generation of a collider still inside is the one it came in with (a collider destroyed
    // or switched off has ended its contacts), so a contact holds the slot alone and a report
    // reads the generation; contacts go by creation order mostly, and so do those reads.
    struct Contact {
        std::uint32_t other;
    };
    struct AreaContacts {
        std::uint32_t slot;
        std::uint32_t begin;  // into contacts_
        std::uint32_t count;
    };

    class Stays;

    std::span<const Contact> Previous(std::uint32_t slot) const;
    void GrowNext(std::size_t size);
    void SortByCreation(std::vector<std::uint32_t>& slots);

    Colliders colliders_;

    // Last step's contacts, grouped by area, and each area slot's group. The contacts' arrays
    // only grow, so that a step neither allocates nor clears them: the first count_ are in use.
    std::vector<AreaContacts> areas_;
    std::vector<Contact> contacts_;
    std::size_t count_ = 0;
    std::vector<std::uint32_t> groupOf_;
    // This step's, built while reporting, then swapped in.
    std::vector<AreaContacts> nextAreas_;
    std::vector<Contact> nextContacts_;
    std::size_t nextCount_ = 0;

    // By slot: ended since the last step (for the whole step).
    std::vector<std::uint8_t> ended_;
    // By slot, for the area being updated: ticket_ + k marks the collider that was k-th inside it
    // and has not ended. Each area takes tickets past the last one's, so older marks never match
    // and nothing needs clearing.
    std::vector<std::uint32_t> marks_;
    std::uint32_t ticket_ = 0;
    std::uint32_t area_ = 0;
    std::span<const Contact> before_;
    // By place in before_: found again in this step. Read in order, so that keeping the stayers
    // in their order touches no collider's mark a second time.
    std::vector<std::uint8_t> kept_;
    std::vector<std::uint32_t> entrants_;
    struct Keyed {
        std::uint64_t serial;
        std::uint32_t slot;
    };
    std::vector<Keyed> keyed_;
    std::vector<Keyed> keyedScratch_;
};

}  // namespace ember::physics
