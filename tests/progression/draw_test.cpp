// The offer's draw with a seeded generator: three cards, one per slot, of kinds below their caps
// only, repeats allowed; showing a card is not picking it; a single open kind fills all three
// slots; with none open there is no offer. Closing the offer, and the request fields.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "offer_scene.h"
#include "platform/public/objects/object.h"

namespace ember::test {
namespace {

using K = UpgradeKind;

struct DrawCase {
    const char* name;
    std::array<int, kUpgradeKinds> picks;  // the counters before the offers, in kind order
    std::set<K> offered;                   // every kind that may show, and over the draws does
    friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
};

constexpr std::array<int, kUpgradeKinds> kAllCapped = {5, 8, 4, 3, 5, 4, 4, 4, 4};

std::array<int, kUpgradeKinds> AllCappedBut(K open, int picks) {
    std::array<int, kUpgradeKinds> p = kAllCapped;
    p[std::size_t(open)] = picks;
    return p;
}

class Draws : public ::testing::TestWithParam<DrawCase> {};

TEST_P(Draws, ThreeCardsOfOpenKindsOnePerSlotAndShowingIsNotPicking) {
    const DrawCase& c = GetParam();
    OfferScene o;
    o.SetPicks(c.picks);
    std::set<K> seen;
    int offersWithARepeat = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        o.t.engine().Rng().Seed(seed);
        o.us().Upgrade();
        ASSERT_TRUE(o.panel().ActiveSelf());
        ASSERT_EQ(o.CardsOn(), 3) << "seed " << seed;
        std::set<K> kinds;
        for (int slot = 0; slot < 3; ++slot) {
            ASSERT_NE(o.Shown(slot), nullptr) << "slot " << slot << ", seed " << seed;
            const K kind = o.ShownKind(slot);
            EXPECT_TRUE(c.offered.count(kind)) << EnumName(kind) << " shown, seed " << seed;
            seen.insert(kind);
            kinds.insert(kind);
        }
        offersWithARepeat += kinds.size() < 3;
        EXPECT_EQ(o.us().timesChecked, 0);
        EXPECT_EQ(o.t.engine().Clock().Speed(), 0) << "the offer halts the game";
        o.us().Delete();
        EXPECT_EQ(o.CardsOn(), 0);
        EXPECT_FALSE(o.panel().ActiveSelf());
        EXPECT_EQ(o.t.engine().Clock().Speed(), 0) << "closing alone does not resume";
    }
    EXPECT_EQ(seen, c.offered);
    if (c.offered.size() > 1) {
        EXPECT_GT(offersWithARepeat, 0) << "a kind may show in two slots at once";
    }
    for (std::size_t k = 0; k < c.picks.size(); ++k)
        EXPECT_EQ(o.bs().Picks(K(k)), c.picks[k]) << "shown is not picked";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Draws,
    ::testing::Values(
        DrawCase{"nothing_picked_yet",
                 {},
                 {K::maxHealth, K::damage, K::reload, K::speed, K::bear, K::rats, K::deer, K::cat, K::wolf}},
        DrawCase{"speed_at_its_cap_still_shows",
                 {0, 0, 0, 2, 0, 0, 0, 0, 0},
                 {K::maxHealth, K::damage, K::reload, K::speed, K::bear, K::rats, K::deer, K::cat, K::wolf}},
        DrawCase{"speed_past_its_cap_never_shows",
                 {0, 0, 0, 3, 0, 0, 0, 0, 0},
                 {K::maxHealth, K::damage, K::reload, K::bear, K::rats, K::deer, K::cat, K::wolf}},
        DrawCase{"two_kinds_left", {5, 7, 4, 3, 5, 4, 4, 0, 4}, {K::damage, K::cat}},
        DrawCase{"only_the_wolf_left", AllCappedBut(K::wolf, 0), {K::wolf}},
        DrawCase{"only_fire_rate_left_at_its_cap", AllCappedBut(K::reload, 3), {K::reload}},
        DrawCase{"only_max_health_left", AllCappedBut(K::maxHealth, 0), {K::maxHealth}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reachable only through the request fields: there is nothing to offer, so nothing halts.
TEST(Draw, WithEveryKindCappedNoOfferOpensAndTheGameRunsOn) {
    OfferScene o;
    o.SetPicks(kAllCapped);
    o.t.engine().Clock().SetSpeed(32);
    o.LevelUp();
    EXPECT_EQ(o.levels().currentlvl, 2) << "the level still rises";
    EXPECT_FALSE(o.panel().ActiveSelf());
    EXPECT_EQ(o.CardsOn(), 0);
    EXPECT_EQ(o.t.engine().Clock().Speed(), 32);
}

struct RequestCase {
    const char* name;
    int value;
    bool applies;
    friend void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }
};

class Requests : public ::testing::TestWithParam<RequestCase> {};

// Tested in kind order at each frame step, also while an offer is open; the offer stays open.
TEST_P(Requests, AOneAppliesItsUpgradeOnceAtTheNextFrameAnyOtherValueNothing) {
    OfferScene o;
    o.LevelUp();
    ASSERT_TRUE(o.panel().ActiveSelf());
    o.us().damageInt = GetParam().value;
    o.us().speedInt = GetParam().value;
    o.t.Frames(3);
    EXPECT_EQ(o.bs().timesDamage, GetParam().applies ? 1 : 0);
    EXPECT_EQ(o.bs().timesSpeed, GetParam().applies ? 1 : 0);
    EXPECT_EQ(o.us().damageInt, GetParam().applies ? 0 : GetParam().value);
    EXPECT_EQ(o.t.engine().Clock().Speed(), GetParam().applies ? 1 : 0) << "an upgrade ends the halt";
    EXPECT_TRUE(o.panel().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, Requests,
                         ::testing::Values(RequestCase{"one", 1, true}, RequestCase{"two", 2, false},
                                           RequestCase{"minus_one", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ember::test
