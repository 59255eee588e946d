// Hands out slot indices with generations: the bookkeeping behind the physics world's BodyId and
// ColliderId, and behind the scene's handles to objects and components.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/public/memory/fetch_ahead.h"

namespace ember {

class SlotPool {
public:
    struct Slot {
        std::uint32_t index;
        std::uint32_t generation;
    };

    // Each slot counts its own generations (the physics world's ids).
    SlotPool() = default;
    // Generations come from `counter`, shared by every pool made with it and never reset, so
    // that no id of one of those pools, of this scene or of an earlier one, ever matches a slot
    // of another (the scene's objects and components).
    explicit SlotPool(std::uint32_t& counter) : counter_(&counter) {}

    // Reuses the most recently released slot first; a reused slot carries a new generation.
    Slot Acquire();
    // Only a slot in use may be released, once: a second release would hand it out twice.
    void Release(std::uint32_t index);

    // Starts fetching what IsLive reads of the slot, for a walk over slots all over the table.
    void Fetch(std::uint32_t index) const {
        if (index < generations_.size()) FetchLine(&generations_[index]);
    }

    bool IsLive(std::uint32_t index, std::uint32_t generation) const {
        return generation != 0 && index < generations_.size() && generations_[index] == generation;
    }
    std::uint32_t Generation(std::uint32_t index) const { return generations_[index]; }
    std::span<const std::uint32_t> Generations() const { return generations_; }

    // Every slot ever handed out, live or free: the size of arrays indexed by slot.
    std::uint32_t Capacity() const { return static_cast<std::uint32_t>(generations_.size()); }

private:
    std::uint32_t NextGeneration(std::uint32_t index);
    bool InUse(std::uint32_t index) const {
        return index < generations_.size() && (counter_ ? generations_[index] != 0 : generations_[index] % 2 == 1);
    }

    // Counted per slot, live slots hold an odd generation and releasing makes it even; drawn
    // from a shared counter, a released slot holds 0. Either way no id matches a free slot.
    std::vector<std::uint32_t> generations_;
    std::vector<std::uint32_t> free_;
    std::uint32_t* counter_ = nullptr;
};

}  // namespace ember
