// Hands out slot indices with generations, the bookkeeping behind BodyId and ColliderId.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ember::physics {

class SlotPool {
public:
    struct Slot {
        std::uint32_t index;
        std::uint32_t generation;
    };

    // Reuses the most recently released slot first; a reused slot carries a new generation.
    Slot Acquire();
    void Release(std::uint32_t index);

    bool IsLive(std::uint32_t index, std::uint32_t generation) const {
        return generation != 0 && index < generations_.size() && generations_[index] == generation;
    }
    bool IsInUse(std::uint32_t index) const { return generations_[index] & 1u; }
    std::uint32_t Generation(std::uint32_t index) const { return generations_[index]; }
    std::span<const std::uint32_t> Generations() const { return generations_; }

    // Every slot ever handed out, live or free: the size of arrays indexed by slot.
    std::uint32_t Capacity() const { return static_cast<std::uint32_t>(generations_.size()); }

private:
    // Live slots hold an odd generation; releasing makes it even, so no id matches a free slot.
    std::vector<std::uint32_t> generations_;
    std::vector<std::uint32_t> free_;
};

}  // namespace ember::physics
