// Remembers which colliders are inside each trigger area from one physics step to the next, and
// turns the overlaps found in a step into reports: Enter once per entry, Stay every step.
//
// Report order, stable from step to step: areas in the order given (the world gives creation
// order); within an area, first the colliders that were already inside, in the order they came
// in, then this step's entrants in creation order, each with its Enter and then its Stay. An
// entering collider is reported as staying in its first step as well, so "every step with a
// collider inside" is exactly the steps with a Stay.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/contact_event.h"

namespace ember::physics {

class ContactTracker {
public:
    // One overlap of a step: the area's place in this step's area list, the other's slot.
    struct Overlap {
        std::uint32_t area;
        std::uint32_t other;
    };

    // What the tracker reads about colliders, indexed by slot.
    struct Colliders {
        std::span<const std::uint32_t> generation;
        // Changes whenever a collider is destroyed or switched off, so that a contact kept from
        // an earlier step never matches a collider that left and came back, or a reused slot.
        std::span<const std::uint32_t> life;
        std::span<const std::uint64_t> serial;  // creation order
    };

    // `areas` are the slots of this step's areas; each overlap appears once. Contacts of areas
    // missing from the list, and with colliders missing from the overlaps, end without a report.
    void Update(std::span<const std::uint32_t> areas, std::span<const Overlap> overlaps,
                const Colliders& colliders, std::vector<ContactEvent>& out);

    // Colliders inside areas after the last Update.
    std::size_t ContactCount() const { return contacts_.size(); }

private:
    struct Contact {
        std::uint32_t other;
        std::uint32_t life;
    };
    struct AreaContacts {
        std::uint32_t slot;
        std::uint32_t life;
        std::uint32_t begin;  // into contacts_
        std::uint32_t count;
    };

    void GroupByArea(std::size_t areaCount, std::span<const Overlap> overlaps);
    std::span<const Contact> Previous(std::uint32_t slot, std::uint32_t life) const;
    void UpdateArea(std::uint32_t slot, std::span<const std::uint32_t> found,
                    const Colliders& colliders, std::vector<ContactEvent>& out);
    std::uint32_t NextTicket();

    // Last step's contacts, grouped by area, and each area slot's group.
    std::vector<AreaContacts> areas_;
    std::vector<Contact> contacts_;
    std::vector<std::uint32_t> groupOf_;
    // This step's, built while reporting, then swapped in.
    std::vector<AreaContacts> nextAreas_;
    std::vector<Contact> nextContacts_;

    // The step's overlaps sorted by area: others_[start_[a] .. start_[a + 1]).
    std::vector<std::uint32_t> start_;
    std::vector<std::uint32_t> fill_;
    std::vector<std::uint32_t> others_;

    // Marks by other slot, valid for one area while it is updated (ticket_): found this step,
    // and already inside last step.
    std::vector<std::uint32_t> found_;
    std::vector<std::uint32_t> kept_;
    std::uint32_t ticket_ = 0;
    std::vector<std::uint32_t> entrants_;
};

}  // namespace ember::physics
