// Storage for the small things a crowded level makes and drops by the thousand each frame
// (components, routines): blocks of a few sizes, each size with its own list of free blocks. A
// new copy takes the block the last removed one of its size left, still in the cache and
// already paged in, instead of going to the system allocator. The memory is kept for the next
// copies, never handed back; the game runs on one thread, and so does the pool.
#pragma once

#include <cstddef>

namespace ember {

void* PoolAllocate(std::size_t size);
// `size` is what was asked of PoolAllocate.
void PoolFree(void* p, std::size_t size) noexcept;

// A region for many such things at once (the pool's own slabs, the scene's blocks of objects),
// `bytes` a multiple of kRegionAlign: on Linux it asks for large pages, so that walking a crowd
// spread over hundreds of megabytes does not miss the address cache at every object. Freed
// with FreeRegion.
inline constexpr std::size_t kRegionAlign = 2 * 1024 * 1024;
void* AllocateRegion(std::size_t bytes);
void FreeRegion(void* p) noexcept;

// For the small containers those things hold (a spark burst's particles).
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { PoolFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace ember
