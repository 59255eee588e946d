// The autopilot's choices: which card each profile picks by the words the cards show (read from
// the cards as the offer writes them, first and later picks alike), and the way it steers from
// what it sees: away from a crowd, round a tree, off an arrow's line, to a potion when hurt, and
// standing while nothing is in sight. The scripted players' thumbs: the careless one's
// directions drawn from the seed and held 1 to 3 s, the circle's turn, the runners' ways.
#include <gtest/gtest.h>

#include <cmath>

#include "app/autopilot/card_choice.h"
#include "app/autopilot/scripted_thumb.h"
#include "app/autopilot/steering.h"
#include "platform/public/objects/object.h"
#include "progression/offer_scene.h"
#include "progression/upgrade_card.h"

namespace ember::test {
namespace {

// Writes card 0 of `kind` from the scene's current state and returns the text it then shows.
// Calling again after Apply gives the wording of a later pick. The card is left active.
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
        // With the kind now taken once, the card is written afresh below, and its later wording
        // must still read as the same kind.
        offer.bs().Apply(kind);
        offer.t.Frames(1);
        EXPECT_EQ(CardKind(Words(offer, kind)), kind) << Words(offer, kind);
    }
    for (const char* words : {"Try again", "Menu", "Resume", "Play again", "", "Level up! Choose a gift"})
        EXPECT_EQ(CardKind(words), std::nullopt) << words;
}

// A name that fails to parse is reported but does not stop the test: the default Profile stands
// in, so callers never read an empty optional.
Profile Named(const char* name) {
    const std::optional<Profile> p = ParseProfile(name);
    EXPECT_TRUE(p) << name;
    return p.value_or(Profile{});
}

TEST(ParseProfile, NamesTheAutopilotsPreferencesTheScriptedPlayersAndEveryKindToTakeAlways) {
    const struct {
        const char* name;
        Thumb thumb;
        Cards cards;
        // Degrees, counter-clockwise from +x: the runners' ways are 0, 90, 180 and 270, each
        // turned by 3.
        float heading;
    } cases[] = {{"damage", Thumb::Autopilot, Cards::Damage, 0},  {"random", Thumb::Autopilot, Cards::Random, 0},
                 {"still", Thumb::Still, Cards::First, 0},        {"careless", Thumb::Careless, Cards::First, 0},
                 {"circle", Thumb::Circle, Cards::First, 0},      {"runner-right", Thumb::Runner, Cards::First, 3},
                 {"runner-up", Thumb::Runner, Cards::First, 93},  {"runner-left", Thumb::Runner, Cards::First, 183},
                 {"runner-down", Thumb::Runner, Cards::First, 273}};
    for (const auto& c : cases) {
        const Profile p = Named(c.name);
        EXPECT_EQ(p.thumb, c.thumb) << c.name;
        EXPECT_EQ(p.cards, c.cards) << c.name;
        EXPECT_FLOAT_EQ(p.heading, c.heading) << c.name;
    }
    for (int k = 0; k < kUpgradeKinds; ++k) {
        const std::string name = std::string("always-") + EnumName(UpgradeKind(k));
        const Profile p = Named(name.c_str());
        EXPECT_EQ(p.cards, Cards::Always) << name;
        EXPECT_EQ(p.always, UpgradeKind(k)) << name;
        EXPECT_EQ(p.thumb, Thumb::Autopilot) << name;
    }
    for (const char* bad : {"hold", "always-", "always-dragon", "runner", "Careless", ""})
        EXPECT_FALSE(ParseProfile(bad)) << bad;
}

TEST(ChooseCard, EachProfilePicksByItsPreference) {
    const std::vector<std::string> cards = {"Fireballs hit for 3 → 3.5", "A bear joins you\nslams for 22\nevery 5.5 s",
                                            "Max health 16 → 17\nand heals 1"};
    std::mt19937 random(1);
    EXPECT_EQ(ChooseCard(Named("health"), cards, random), 2);
    EXPECT_EQ(ChooseCard(Named("companions"), cards, random), 1);
    EXPECT_EQ(ChooseCard(Named("damage"), cards, random), 0);
    // Neither card is a companion, so the preference falls through to another card: index 1, the
    // faster fire, ahead of the faster run.
    EXPECT_EQ(ChooseCard(Named("companions"), {"Run faster\nspeed 3 → 3.5", "Fire faster\n2.5 → 2.7 a second"}, random), 1);
    // No card among the buttons gives -1, which is no index into the list, so a caller must test
    // for it first.
    EXPECT_EQ(ChooseCard(Named("health"), {"Menu", "Try again"}, random), -1);
    EXPECT_EQ(ChooseCard(Named("careless"), {"Menu", "Run faster\nspeed 3 → 3.5", "Max health 16 → 17"}, random), 1);
    EXPECT_EQ(ChooseCard(Named("always-maxHealth"), cards, random), 2);
    for (int i = 0; i < 20; ++i)  // not shown: any card shown, never a button that is no card
        EXPECT_NE(ChooseCard(Named("always-wolf"), {"Menu", cards[0], cards[1]}, random), 0);
}

TEST(ChooseCard, RandomPicksEveryCardShownAndNothingElse) {
    const std::vector<std::string> shown = {"Menu", "Run faster\nspeed 3 → 3.5", "Moon: 28 → 30 damage", "Cat: strikes for\n8 → 8.7 then 5"};
    std::mt19937 random(7);
    std::vector<int> picked(shown.size(), 0);
    // Sixty even draws among three cards come to about 20 each, so asking for more than 5 below
    // leaves wide room for chance.
    for (int i = 0; i < 60; ++i) ++picked[std::size_t(ChooseCard(Named("random"), shown, random))];
    EXPECT_EQ(picked[0], 0);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(picked[i], 5) << shown[i];
}

// Angle from +x in degrees, within -180 to 180 as atan2 gives it, so a heading of 183 reads back
// as -177.
float Degrees(Vec2 way) { return std::atan2(way.y, way.x) * 180 / 3.14159265f; }

// The careless thumb's directions over a minute of frames, each with how long it was held.
std::vector<std::pair<Vec2, float>> CarelessHolds(std::uint32_t seed) {
    ScriptedThumb thumb(Named("careless"), seed);
    // A step of 0 s asks for the first direction without using up its time, so its hold starts at
    // 0.
    std::vector<std::pair<Vec2, float>> holds{{thumb.Way(0), 0}};
    for (int frame = 0; frame < 3000; ++frame) {
        // 3000 steps of 0.02 s make 60 s. A frame that brings a new direction is counted to that
        // new one, so holds are measured in whole frames.
        const Vec2 way = thumb.Way(0.02f);
        if (way == holds.back().first) holds.back().second += 0.02f;
        else holds.push_back({way, 0.02f});
    }
    holds.pop_back();  // the direction it holds at the end: not held to its end
    return holds;
}

TEST(ScriptedThumb, TheCarelessOneHoldsADirectionFromTheSeedOneToThreeSecondsThenAnother) {
    const auto holds = CarelessHolds(4);
    // Holds of 1 to 3 s average about 2, some 30 in the minute, so 20 is a low bound that still
    // gives the loop below enough to check.
    ASSERT_GE(holds.size(), 20u);
    float turned = 0;
    for (std::size_t i = 0; i < holds.size(); ++i) {
        EXPECT_NEAR(holds[i].first.Length(), 1, 1e-4f);
        // The 0.03 allows for a hold being measured in 0.02 s frames, with a little over for
        // rounding in the sum.
        EXPECT_GE(holds[i].second, ScriptedThumb::kShortestHold - 0.03f) << i;
        EXPECT_LE(holds[i].second, ScriptedThumb::kLongestHold + 0.03f) << i;
        if (i > 0) turned = std::max(turned, std::fabs(Degrees(holds[i].first) - Degrees(holds[i - 1].first)));
    }
    EXPECT_GT(turned, 90) << "the directions are drawn all round, not nudged";
    EXPECT_EQ(CarelessHolds(4), holds) << "the same seed, the same thumb";
    EXPECT_NE(CarelessHolds(5), holds);
}

TEST(ScriptedThumb, TheCircleTurnsOnceInTenSecondsTheRunnerHoldsItsWayAndTheStillOneNone) {
    ScriptedThumb circle(Named("circle"), 1);
    const Vec2 start = circle.Way(0);
    const Vec2 quarter = circle.Way(2.5f);
    // Unit directions a quarter turn apart have a dot product of 0; the cross product in the next
    // check, +1 for counter-clockwise and -1 for clockwise, tells which way it went.
    EXPECT_NEAR(start.x * quarter.x + start.y * quarter.y, 0, 1e-3f) << "a quarter turn in 2.5 s";
    EXPECT_GT(start.x * quarter.y - start.y * quarter.x, 0.99f) << "counter-clockwise";
    for (int i = 0; i < 3; ++i) circle.Way(2.5f);
    const Vec2 round = circle.Way(0);
    EXPECT_NEAR(Distance(round, start), 0, 1e-3f) << "a full turn after 10 s";

    ScriptedThumb runner(Named("runner-left"), 1);
    for (int i = 0; i < 100; ++i) EXPECT_NEAR(Degrees(runner.Way(0.5f)), -177, 1e-3f);
    EXPECT_EQ(ScriptedThumb(Named("still"), 1).Way(1), Vec2());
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
    // All three stand to the right, at x 2 to 2.3, so the way out must have a clear leftward part;
    // a length near 1 is a full push, not a partial one.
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
        // Fresh memory for each side, or a warning remembered from the case before could still
        // steer this one.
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
    // The mage is well and stays put, but this call is needed: it is what puts the potion into
    // `memory`.
    EXPECT_EQ(Steer(v, memory, 0.1f), Vec2());
    v.potions.clear();  // out of sight now, still remembered
    // The view now ends at y 4, so the potion at y 8 lies beyond it, and its absence from the list
    // does not mean it is gone.
    v.visible = {{-7, -20}, {7, 4}};
    v.health = 0.3f;
    EXPECT_GT(Steer(v, memory, 0.1f).y, 0.7f);
}

TEST(Steer, WalksRoundATreeInItsWay) {
    SteerMemory memory;
    ScreenView v = Seen();
    // The enemy on the left drives the mage right, towards the tree at x 0.6, so a sideways part
    // must appear; whether up or down is left open.
    v.enemies = {{-3, 0}};
    v.obstacles = {{0.6f, 0}};
    const Vec2 way = Steer(v, memory, 0.1f);
    EXPECT_GT(std::fabs(way.y), 0.3f) << "(" << way.x << ", " << way.y << ")";
}

}  // namespace
}  // namespace ember::test
