// The platform's structures stop a Debug build where a mistake of the code that uses them would
// otherwise pass in silence and do its harm later: a slot handed out twice, a block filed under
// another size, a hole left in a list where another item stands, a handle resolved in the wrong
// scene, an object freed under a walk that reads ahead of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/public/memory/fetch_ahead.h"
#include "platform/public/memory/ordered_list.h"
#include "platform/public/memory/slot_pool.h"
#include "platform/public/memory/small_pool.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

struct Listed {
    std::uint32_t place = kNoPlace;
};
std::uint32_t& PlaceOf(Listed& l) { return l.place; }
using List = OrderedList<Listed, &PlaceOf>;

struct Mistake {
    const char* name;
    std::function<void()> make;
    const char* message;
};

void ReleaseTwice(SlotPool& pool) {
    const SlotPool::Slot slot = pool.Acquire();
    pool.Release(slot.index);
    pool.Release(slot.index);
}

const Mistake kMistakes[] = {
    {"SlotReleasedTwice",
     [] {
         std::uint32_t counter = 1;
         SlotPool pool(counter);
         ReleaseTwice(pool);
     },
     "slot 0 released while not in use"},
    {"SlotOfItsOwnGenerationsReleasedTwice",
     [] {
         SlotPool pool;
         ReleaseTwice(pool);
     },
     "slot 0 released while not in use"},
    {"SlotNeverHandedOutReleased", [] { SlotPool().Release(3); }, "slot 3 released while not in use"},
    {"BlockHandedBackAsAnotherSize",
     [] { PoolFree(PoolAllocate(40), 200); },
     "a block of 200 bytes handed back to the pool was not one of that size"},
    {"ItemErasedFromAListItIsNotIn",
     [] {
         Listed a, b;
         List mine, other;
         mine.PushBack(a);
         other.PushBack(b);
         other.Erase(a);
     },
     "an item erased from a list it is not in"},
    {"HandleOfTheResidentSceneUsedInAnother",
     [] {
         TestScene loading;
         TestScene running;  // made active last
         const ObjectRef ref = running.Make("Kept").Handle();
         const HandleScope in(loading.scene());
         static_cast<void>(ref.Get());
     },
     "a handle of the scene that runs used while another loads"},
    {"ObjectFreedDuringAWalkThatReadsAhead",
     [] {
         TestScene t;
         t.scene().Remove(t.Make("Gone"));
         const FetchAhead walk(1);
         t.scene().RunRemovals();
     },
     "an object freed during a walk that reads ahead"},
};

class InvariantsDeathTest : public ::testing::TestWithParam<Mistake> {};

TEST_P(InvariantsDeathTest, StopADebugBuildWhereTheMistakeIsMade) {
#ifdef NDEBUG
    GTEST_SKIP() << "a programming error is asserted in Debug builds";
#else
    EXPECT_DEATH(GetParam().make(), std::string("programming error: ") + GetParam().message);
#endif
}

INSTANTIATE_TEST_SUITE_P(Mistakes, InvariantsDeathTest, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ember::test
