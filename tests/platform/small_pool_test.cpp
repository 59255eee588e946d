// The small-object pool under the sanitizer: every block keeps a redzone after it, so a
// component that writes past its end is reported even when the block after it is a live
// neighbour.
#include <gtest/gtest.h>

#include <memory>

#include "platform/public/objects/component.h"

namespace ember::test {
namespace {

// A size of its own, a multiple of the pool's grain: two of them are cut one after the other
// from a fresh slab, with nothing but a redzone between them.
struct Wide : Component {
    char bytes[1008 - sizeof(Component)] = {};
};
static_assert(sizeof(Wide) % 16 == 0);

#if defined(__SANITIZE_ADDRESS__)  // the pool's own test of the sanitizer (clang's build does not say so)
void WritePastTheEnd(Component& c, std::size_t size) {
    volatile char* end = reinterpret_cast<volatile char*>(&c) + size;
    for (int i = 0; i < 8; ++i) end[i] = 1;
}
#endif

TEST(SmallPoolDeathTest, AComponentWritingIntoItsLiveNeighbourIsReported) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the redzones are the sanitizer build's";
#else
    EXPECT_DEATH(
        {
            const auto first = std::make_unique<Wide>();
            const auto neighbour = std::make_unique<Wide>();
            WritePastTheEnd(*first, sizeof(Wide));
        },
        "use-after-poison");
#endif
}

}  // namespace
}  // namespace ember::test
