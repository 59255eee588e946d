// The autopilot's choices: which card each profile picks by the words the cards show (read from
// the cards as the offer writes them, first and later picks alike), and the way it steers from
// what it sees: away from a crowd, round a tree, off an arrow's line, to a potion when hurt, and
// standing while nothing is in sight.
#include <gtest/gtest.h>

#include <cmath>

#include "app/autopilot/card_choice.h"
#include "app/autopilot/steering.h"
#include "platform/object.h"
#include "progression/offer_scene.h"
#include "progression/upgrade_card.h"

namespace ember::test {
namespace {

std::string Words(OfferScene& offer, UpgradeKind kind) {
    Object& card = *offer.us().Card(kind, 0);
    card.SetActive(true);
    card.Find<UpgradeCard>()->Show(offer.bs());
    return card.Find<UpgradeCard>()->text->text;
}

TEST(CardKind, ReadsEveryCardAsTheOfferWritesItAtTheFirstPickAndAtALaterOne) {
    OfferScene offer;
    for (int k = 0; k < kUpgradeKinds; ++k) {
        const UpgradeKind kind = UpgradeKind(k);
        EXPECT_EQ(CardKind(Words(offer, kind)), kind) << Words(offer, kind);
        offer.bs().Apply(kind);
        offer.t.Frames(1);
        EXPECT_EQ(CardKind(Words(offer, kind)), kind) << Words(offer, kind);
    }
    for (const char* words : {"Try again", "Menu", "Resume", "Play again", "", "Level up! Choose a gift"})
        EXPECT_EQ(CardKind(words), std::nullopt) << words;
}

TEST(ChooseCard, EachProfilePicksByItsPreference) {
    const std::vector<std::string> cards = {"Fireballs hit for 3 → 3.5", "A bear joins you\nslams for 22\nevery 5.5 s",
                                            "Max health 16 → 17\nand heals 1"};
    std::mt19937 random(1);
    EXPECT_EQ(ChooseCard(Profile::Health, cards, random), 2);
    EXPECT_EQ(ChooseCard(Profile::Companions, cards, random), 1);
    EXPECT_EQ(ChooseCard(Profile::Damage, cards, random), 0);
    EXPECT_EQ(ChooseCard(Profile::Companions, {"Run faster\nspeed 3 → 3.5", "Fire faster\n2.5 → 2.7 a second"}, random), 1);
    EXPECT_EQ(ChooseCard(Profile::Health, {"Menu", "Try again"}, random), -1);
}

TEST(ChooseCard, RandomPicksEveryCardShownAndNothingElse) {
    const std::vector<std::string> shown = {"Menu", "Run faster\nspeed 3 → 3.5", "Moon: 28 → 30 damage", "Cat: strikes for\n8 → 8.7 then 5"};
    std::mt19937 random(7);
    std::vector<int> picked(shown.size(), 0);
    for (int i = 0; i < 60; ++i) ++picked[std::size_t(ChooseCard(Profile::Random, shown, random))];
    EXPECT_EQ(picked[0], 0);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(picked[i], 5) << shown[i];
}

ScreenView Seen() {
    ScreenView v;
    v.mageShown = true;
    v.visible = {{-7, -12}, {7, 12}};
    v.screen = {540, 960};
    return v;
}

TEST(Steer, RunsFromACrowdAndStandsWithNothingInSight) {
    SteerMemory memory;
    ScreenView v = Seen();
    EXPECT_EQ(Steer(v, memory, 0.1f), Vec2());
    v.enemies = {{2, 0}, {2, 0.6f}, {2.3f, -0.5f}};
    const Vec2 way = Steer(v, memory, 0.1f);  // away, and round it rather than straight off
    EXPECT_LT(way.x, -0.2f) << "(" << way.x << ", " << way.y << ")";
    EXPECT_GT(way.Length(), 0.99f);
}

TEST(Steer, StepsOffTheLineAnArrowWarningNamesAndKeepsOffItAMomentAfter) {
    const struct {
        ArrowSide side;
        bool row;  // the arrow takes the mage's row: step up or down
    } cases[] = {{ArrowSide::Left, true}, {ArrowSide::Right, true}, {ArrowSide::Below, false}, {ArrowSide::Above, false}};
    for (const auto& c : cases) {
        SteerMemory memory;
        ScreenView v = Seen();
        v.warning = c.side;
        const Vec2 way = Steer(v, memory, 0.1f);
        EXPECT_GT(std::fabs(c.row ? way.y : way.x), 0.9f) << int(c.side);
        v.warning = ArrowSide::None;
        const Vec2 after = Steer(v, memory, 0.5f);  // the warning is gone, the arrow not yet by
        EXPECT_GT(std::fabs(c.row ? after.y : after.x), 0.9f) << int(c.side);
    }
}

TEST(Steer, FetchesAPotionItHasSeenWhenHurtAndLeavesItWhenWell) {
    SteerMemory memory;
    ScreenView v = Seen();
    v.potions = {{0, 8}};
    v.health = 1;
    EXPECT_EQ(Steer(v, memory, 0.1f), Vec2());
    v.potions.clear();  // out of sight now, still remembered
    v.visible = {{-7, -20}, {7, 4}};
    v.health = 0.3f;
    EXPECT_GT(Steer(v, memory, 0.1f).y, 0.7f);
}

TEST(Steer, WalksRoundATreeInItsWay) {
    SteerMemory memory;
    ScreenView v = Seen();
    v.enemies = {{-3, 0}};
    v.obstacles = {{0.6f, 0}};
    const Vec2 way = Steer(v, memory, 0.1f);
    EXPECT_GT(std::fabs(way.y), 0.3f) << "(" << way.x << ", " << way.y << ")";
}

}  // namespace
}  // namespace ember::test
