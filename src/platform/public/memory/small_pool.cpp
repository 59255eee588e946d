#include "platform/public/memory/small_pool.h"

#include <string>
#include <new>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

#include "platform/public/engine/assertion.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A free block is poisoned, so that the sanitizer still catches a use after removal, and so is
// each block's redzone (below) and whatever of it was not asked for.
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
// large page (SlabBytes), so that a size little used takes little memory and a crowd's sizes
// take pages.
constexpr std::size_t kFirstSlab = 64 * 1024;
// Under the sanitizer every block is followed by a redzone that stays poisoned: a component that
// writes past its end into the block after it (a live neighbour) is reported, as it would be
// between two blocks of the system allocator.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kRedzone = 16;
#else
constexpr std::size_t kRedzone = 0;
#endif

struct SizeClass {
    // The free blocks, the last freed on top. Kept beside the blocks, not threaded through them:
    // taking one reads this array, not the block (long out of the cache after a crowd's removal),
    // so a burst of copies does not wait for each block before it can hand out the next.
    std::vector<void*> free;
    char* slab = nullptr;  // the part of the newest slab not cut yet
    std::size_t left = 0;
    std::vector<char*> slabs;  // every slab, oldest first, so that the leak checker sees them held
};

struct Pool {
    SizeClass classes[kLargest / kGrain];
};

// Never destroyed: blocks may still be handed back while the program shuts down.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }
std::size_t BlockOf(std::size_t size) { return (ClassOf(size) + 1) * kGrain; }
// The size of a class's n-th slab.
std::size_t SlabBytes(std::size_t n) {
    std::size_t bytes = kFirstSlab;
    for (; n > 0 && bytes < kRegionAlign; --n) bytes *= 2;
    return bytes;
}

// Whether `p` starts a block that class `c` cut, of `stride` bytes with its redzone: a block
// handed back with another size than it was asked for would go to another class's free list,
// where a larger copy would overrun it.
[[maybe_unused]] bool CutBy(const SizeClass& c, std::size_t stride, const void* p) {  // asked in Debug builds
    const char* at = static_cast<const char*>(p);
    for (std::size_t n = 0; n < c.slabs.size(); ++n) {
        const char* slab = c.slabs[n];
        if (at >= slab && at < slab + SlabBytes(n)) return static_cast<std::size_t>(at - slab) % stride == 0;
    }
    return false;
}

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
    const std::size_t stride = BlockOf(size) + kRedzone;
    SizeClass& c = ThePool().classes[ClassOf(size)];
    if (!c.free.empty()) {
        void* b = c.free.back();
        c.free.pop_back();
        EMBER_UNPOISON(b, size);
        return b;
    }
    if (c.left < stride) {
        const std::size_t bytes = SlabBytes(c.slabs.size());
        c.slab = static_cast<char*>(bytes == kRegionAlign ? AllocateRegion(bytes) : ::operator new(bytes));
        c.slabs.push_back(c.slab);
        c.left = bytes;
    }
    char* p = c.slab;
    c.slab += stride;
    c.left -= stride;
    EMBER_POISON(p + size, stride - size);
    return p;
}

void PoolFree(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0 || size > kLargest) return ::operator delete(p);
    const std::size_t stride = BlockOf(size) + kRedzone;
    SizeClass& c = ThePool().classes[ClassOf(size)];
    EMBER_ASSERT(CutBy(c, stride, p), "a block of " + std::to_string(size) +
                                          " bytes handed back to the pool was not one of that size");
    c.free.push_back(p);
    EMBER_POISON(p, stride);
}

}  // namespace ember
