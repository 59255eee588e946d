#include "platform/public/memory/small_pool.h"

#include <algorithm>
#include <new>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A free block is poisoned, so that the sanitizer still catches a use after removal.
#define EMBER_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define EMBER_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define EMBER_POISON(p, n) ((void)(p), (void)(n))
#define EMBER_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace ember {

namespace {

constexpr std::size_t kGrain = 16;       // block sizes are multiples of this
constexpr std::size_t kLargest = 1024;  // larger blocks go to the system allocator
// Blocks are cut from slabs: a size's first slab is small, each next one twice as large up to a
// large page, so that a size little used takes little memory and a crowd's sizes take pages.
constexpr std::size_t kFirstSlab = 64 * 1024;

struct SizeClass {
    // The free blocks, the last freed on top. Kept beside the blocks, not threaded through them:
    // taking one reads this array, not the block (long out of the cache after a crowd's removal),
    // so a burst of copies does not wait for each block before it can hand out the next.
    std::vector<void*> free;
    char* slab = nullptr;  // the part of the newest slab not cut yet
    std::size_t left = 0;
    std::size_t nextSlab = kFirstSlab;
};

struct Pool {
    SizeClass classes[kLargest / kGrain];
    std::vector<char*> slabs;  // every slab, so that the leak checker sees them held
};

// Never destroyed: blocks may still be handed back while the program shuts down.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* AllocateRegion(std::size_t bytes) {
    void* p = ::operator new(bytes, std::align_val_t(kRegionAlign));
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    madvise(p, bytes, MADV_HUGEPAGE);  // only a wish: small pages do as well, only slower
#endif
    return p;
}

void FreeRegion(void* p) noexcept { ::operator delete(p, std::align_val_t(kRegionAlign)); }

void* PoolAllocate(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    Pool& pool = ThePool();
    const std::size_t block = (ClassOf(size) + 1) * kGrain;
    SizeClass& c = pool.classes[ClassOf(size)];
    if (!c.free.empty()) {
        void* b = c.free.back();
        c.free.pop_back();
        EMBER_UNPOISON(b, block);
        return b;
    }
    if (c.left < block) {
        const std::size_t bytes = c.nextSlab;
        c.slab = static_cast<char*>(bytes == kRegionAlign ? AllocateRegion(bytes) : ::operator new(bytes));
        pool.slabs.push_back(c.slab);
        c.left = bytes;
        c.nextSlab = std::min(bytes * 2, kRegionAlign);
    }
    void* p = c.slab;
    c.slab += block;
    c.left -= block;
    return p;
}

void PoolFree(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0 || size > kLargest) return ::operator delete(p);
    SizeClass& c = ThePool().classes[ClassOf(size)];
    c.free.push_back(p);
    EMBER_POISON(p, (ClassOf(size) + 1) * kGrain);
}

}  // namespace ember
