// Healing potions: how many the spawner places before it stops for good, where they land, and
// what a pickup heals, counts and removes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/public/components/collider.h"
#include "platform/public/widgets/slider.h"
#include "player/player_life.h"
#include "progression/potion.h"
#include "progression/potions_spawner.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

// A player far from the field's middle with its bar and heal pop-up, a spawner off the middle
// too, and a stranger that can walk onto a potion.
std::string Field(int maxpotions, float timeToPass) {
    return R"({"layers": {"names": ["Default", "Player", "Pickup"], "reports": [["Pickup", "Player"]]},
      "tags": ["Player", "Enemie"],
      "objects": [
        {"name": "Player", "tag": "Player", "position": [200, 200], "components": {
          "CircleCollider": {"layer": "Player", "radius": 0.3},
          "PlayerLife": {"maxlife": 20, "hbScript": "Bar", "healTxt": "Heal"}}},
        {"name": "Stranger", "tag": "Enemie", "position": [-200, 200], "components": {
          "CircleCollider": {"layer": "Player", "radius": 0.3}}},
        {"name": "Bar", "components": {"Slider": {"maxValue": 20, "value": 20}, "UiImage": {},
                                       "healthbarscript": {"slider": ".", "fill": "."}}},
        {"name": "Potions", "position": [30, -25], "components": {"PotionsSpawner": {
          "Pot": "Pot", "timeToPass": )" +
           std::to_string(timeToPass) + R"(, "maxpotions": )" + std::to_string(maxpotions) + R"(}}}],
      "templates": {
        "Pot": {"children": [{"name": "Flask", "components": {
          "Potion": {}, "CircleCollider": {"layer": "Pickup", "trigger": true, "radius": 0.5}}}]},
        "Heal": {"components": {"Label": {}}}}})";
}

class Potions : public ::testing::Test {
protected:
    void Load(int maxpotions, float timeToPass = 2) {
        t = std::make_unique<TestScene>(Field(maxpotions, timeToPass));
        spawner = t->Find("Potions")->Find<PotionsSpawner>();
    }
    // Runs to `seconds` of game time since the scene's first frame.
    void RunTo(float seconds) {
        while (t->engine().Clock().Time() < seconds - 1e-4) t->Frames(1);
    }
    std::size_t Placed() const { return spawner->GetObject().ChildCount(); }
    Object& Flask(std::size_t i) const { return *spawner->GetObject().Children().At(i)->FindChild("Flask"); }
    // Puts `who` on potion `i` and lets the next physics step report it.
    void Touch(const char* who, std::size_t i) {
        t->Find(who)->SetPosition(Flask(i).Position());
        t->Frames(1);
    }
    PlayerLife& Life() { return *t->Find("Player")->Find<PlayerLife>(); }
    std::vector<std::string> PopUps() { return t->ShownNumbers(); }
    std::unique_ptr<TestScene> t;
    PotionsSpawner* spawner = nullptr;
};

struct CapCase {
    int maxpotions;
    std::size_t placed;  // with no pickup: one more than the cap, then never another
    friend void PrintTo(const CapCase& c, std::ostream* os) { *os << "maxpotions " << c.maxpotions; }
};

class PotionCap : public Potions, public ::testing::WithParamInterface<CapCase> {};

TEST_P(PotionCap, OneEveryPeriodUntilTheCapPlusOneThenNeverAgain) {
    const CapCase& c = GetParam();
    Load(c.maxpotions);
    for (std::size_t k = 1; k <= c.placed; ++k) {
        RunTo(2.0f * float(k) - 0.05f);
        EXPECT_EQ(Placed(), k - 1) << "before spawn " << k;
        RunTo(2.0f * float(k) + 0.05f);
        EXPECT_EQ(Placed(), k) << "spawn " << k;
    }
    // Picking every one up brings the count under the cap again, but nothing restarts it.
    for (std::size_t i = 0; i < c.placed; ++i) Touch("Player", i);
    EXPECT_EQ(spawner->potions, 0);
    EXPECT_EQ(spawner->canSpawn, c.maxpotions > 0);
    RunTo(2.0f * float(c.placed) + 30);
    EXPECT_EQ(Placed(), c.placed);
}

INSTANTIATE_TEST_SUITE_P(Table, PotionCap, ::testing::Values(CapCase{0, 1}, CapCase{1, 2}, CapCase{3, 4}));

TEST_F(Potions, APickupDuringAWaitKeepsTheSpawningGoing) {
    Load(1);
    RunTo(2.05f);
    ASSERT_EQ(Placed(), 1u);
    RunTo(3);
    Touch("Player", 0);
    EXPECT_EQ(spawner->potions, 0);
    RunTo(4.05f);
    EXPECT_EQ(Placed(), 2u) << "the count was below the cap when this wait ended: it goes on";
    RunTo(6.05f);
    EXPECT_EQ(Placed(), 3u) << "this one found the cap reached and ends it";
    RunTo(20);
    EXPECT_EQ(Placed(), 3u);
    EXPECT_EQ(spawner->potions, 2);
}

TEST_F(Potions, LandOnWholeUnitsAnywhereInTheFieldWhereverPlayerAndSpawnerStand) {
    Load(100000, 0);  // a wait of zero: one potion a frame
    t->Frames(1500);
    ASSERT_GE(Placed(), 1400u);
    float lowest = 0, highest = 0;
    for (Object* root : spawner->GetObject().Children()) {
        const Vec2 p = root->Position();
        for (float v : {p.x, p.y}) {
            EXPECT_EQ(v, std::round(v));
            EXPECT_GE(v, -60);
            EXPECT_LE(v, 59);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
    }
    EXPECT_EQ(lowest, -60);
    EXPECT_EQ(highest, 59);
}

TEST_F(Potions, APickupHealsAThirdOfTheMaximumAndTheNextFrameCutsTheOverflow) {
    Load(5);
    RunTo(4.05f);
    Life().life = 10;
    Touch("Player", 0);
    EXPECT_FLOAT_EQ(Life().life, 10 + 20.0f / 3);
    EXPECT_FLOAT_EQ(t->Find("Bar")->Find<Slider>()->Value(), 10 + 20.0f / 3);
    EXPECT_EQ(spawner->GetObject().Children()[0]->FindChild("Flask"), nullptr)
        << "the flask goes at the end of the pickup's frame";
    EXPECT_EQ(Placed(), 2u) << "its root stays under the spawner";
    EXPECT_EQ(spawner->potions, 1);

    // At full health the amount still shows; life rises above the maximum until the life's next
    // frame step.
    Life().life = 20;
    Flask(1).Find<Potion>()->OnTriggerEnter(*t->Find("Player")->Find<Collider>());
    EXPECT_FLOAT_EQ(Life().life, 20 + 20.0f / 3);
    EXPECT_EQ(t->Find("Bar")->Find<Slider>()->Value(), 20) << "the bar, clamped, is full";
    t->Frames(1);
    EXPECT_EQ(Life().life, 20);
    EXPECT_EQ(PopUps(), (std::vector<std::string>{"6.67", "6.67"}));
    EXPECT_EQ(spawner->potions, 0);
}

TEST_F(Potions, AnythingButThePlayerLeavesThePotionWhereItIs) {
    Load(5);
    RunTo(2.05f);
    Touch("Stranger", 0);
    t->Frames(2);
    EXPECT_NE(spawner->GetObject().Children()[0]->FindChild("Flask"), nullptr);
    EXPECT_EQ(spawner->potions, 1);
    EXPECT_EQ(Life().life, 20);
}

}  // namespace
}  // namespace ember::test
