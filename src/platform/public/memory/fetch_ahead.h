// Fetching ahead, for a walk over a crowd whose items lie all over memory and whose work on each
// is short, a fetch the time of dozens of them (the trigger reports of a physics step). So while a walk works on its i-th item, it starts fetching
// what it will read of items further on, in stages: each stage fetches one thing (a component,
// its object, their parts) for the item as far ahead as that fetch takes to arrive, and each
// walk names its stages by what they fetch.
//
//     const FetchAhead ahead(n);  // a walk that reads ahead, for as long as it lives
//     for (std::size_t i = 0; i < n; ++i) {
//         if (ahead.Reaches(i, kObjects)) FetchBytes(&list[i + kObjects]->GetObject(), Object::PartsBytes());
//         Work(*list[i]);
//     }
//
// A stage reads what lies ahead to find what to fetch, so nothing may be freed while a walk
// reads ahead: freeing an object or a component then stops a Debug build (AssertNotReadingAhead).
// Built with EMBER_PREFETCH off (cmake -DEMBER_PREFETCH=OFF), no stage runs and nothing is
// fetched anywhere: the A/B runs that measure what the fetches earn.
//
// Keep a stage's fetches in the walk's own function, not in a lambda or a function of their
// own: g++ takes a function that does nothing but fetch for one without effects and drops every
// call to it. So it did, unseen, with the step walk's, the bodies' and colliders' and the draw
// walk's; written where they ran, none of them paid (scene_frame, 20,000 enemies, 14 alternating
// rounds on one core: the piled frame 0.1%, 0.9% and 2.4% slower with them) and they are gone.
#pragma once

#include <cstddef>

#include "platform/public/engine/assertion.h"

#ifndef EMBER_PREFETCH
#define EMBER_PREFETCH 1
#endif

namespace ember {

inline constexpr std::size_t kCacheLine = 64;
inline constexpr bool kPrefetch = EMBER_PREFETCH;

// Starts fetching the cache line that holds the byte at `p`.
inline void FetchLine(const void* p) {
    if constexpr (kPrefetch) __builtin_prefetch(p);
}

// Starts fetching every cache line of the `bytes` bytes at `p`, the one their last byte is on too.
inline void FetchBytes(const void* p, std::size_t bytes) {
    const char* at = static_cast<const char*>(p);
    for (std::size_t b = 0; b < bytes; b += kCacheLine) FetchLine(at + b);
    FetchLine(at + bytes - 1);
}

namespace detail {
inline int g_walksReadingAhead = 0;  // Debug builds only: walks that read ahead, now
}  // namespace detail

class FetchAhead {
public:
    explicit FetchAhead(std::size_t n) : n_(n) {
#ifndef NDEBUG
        ++detail::g_walksReadingAhead;
#endif
    }
    ~FetchAhead() {
#ifndef NDEBUG
        --detail::g_walksReadingAhead;
#endif
    }
    FetchAhead(const FetchAhead&) = delete;
    FetchAhead& operator=(const FetchAhead&) = delete;

    // Whether the walk, at its item `i`, has an item `ahead` further on to fetch for: never
    // when the fetches are off.
    bool Reaches(std::size_t i, std::size_t ahead) const { return kPrefetch && i + ahead < n_; }

private:
    std::size_t n_;
};

// Where objects and components are freed: what a walk reads ahead may be what goes.
inline void AssertNotReadingAhead(const char* what) {
    EMBER_ASSERT(detail::g_walksReadingAhead == 0, std::string(what) + " freed during a walk that reads ahead");
    static_cast<void>(what);
}

}  // namespace ember
