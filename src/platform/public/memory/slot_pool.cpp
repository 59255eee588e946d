/*
 * Acquire takes the last freed index or grows the table, and Release retires that index's
 * generation before it queues the index for reuse.
 */
#include "platform/public/memory/slot_pool.h"

#include <string>

#include "platform/public/engine/assertion.h"

namespace ember {

std::uint32_t SlotPool::NextGeneration(std::uint32_t index) {
    if (!counter_) return index < generations_.size() ? ++generations_[index] : 1;  // odd again
    if (*counter_ == 0) ++*counter_;  // 0 never names a slot, even after a wrap
    return (*counter_)++;
}

SlotPool::Slot SlotPool::Acquire() {
    if (free_.empty()) {
        const auto index = static_cast<std::uint32_t>(generations_.size());
        // Drawn before the push: the index is still past the end, so a slot's own count starts at
        // 1.
        const std::uint32_t generation = NextGeneration(index);
        generations_.push_back(generation);
        return {index, generation};
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    generations_[index] = NextGeneration(index);
    return {index, generations_[index]};
}

void SlotPool::Release(std::uint32_t index) {
    EMBER_ASSERT(InUse(index), "slot " + std::to_string(index) + " released while not in use");
    if (!InUse(index)) return;
    // Counting per slot, 1 becomes 2 here and the next Acquire makes it 3.
    generations_[index] = counter_ ? 0 : generations_[index] + 1;
    free_.push_back(index);
}

}  // namespace ember
