#include "platform/physics/slot_pool.h"

namespace ember::physics {

SlotPool::Slot SlotPool::Acquire() {
    if (free_.empty()) {
        generations_.push_back(1);
        return {static_cast<std::uint32_t>(generations_.size() - 1), 1};
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    // Odd again; a wrap lands on 1, never on 0.
    return {index, ++generations_[index]};
}

void SlotPool::Release(std::uint32_t index) {
    ++generations_[index];
    free_.push_back(index);
}

}  // namespace ember::physics
