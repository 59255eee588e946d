// What each pick does, pick by pick up to the caps, and what its card says it does: the card's
// text, read off the level's own card, against the values before and after its press.
#include <gtest/gtest.h>

#include <regex>

#include "offer_scene.h"
#include "platform/object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/slider.h"
#include "player/damage_txt.h"
#include "player/player_life.h"
#include "player/player_movement.h"
#include "player/shoot.h"
#include "progression/upgrade_card.h"

namespace ember::test {
namespace {

using K = UpgradeKind;

float MaxLife(OfferScene& o) { return o.bs().pl->maxlife; }
float Damage(OfferScene& o) { return o.bs().s->damage; }
float FireRate(OfferScene& o) { return o.bs().s->FireRate; }
float Speed(OfferScene& o) { return o.bs().pm->playerSpeed; }

struct PlainCase {
    const char* name;
    K kind;
    std::vector<float> adds;  // what picks 1, 2, ... add, as many as the cap allows
    float (*read)(OfferScene&);
    friend void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }
};

class PlainPicks : public ::testing::TestWithParam<PlainCase> {};

// Each pick counts once and ends the halt, whatever speed a button had set before the offer.
TEST_P(PlainPicks, EachPickAddsItsStepAndSetsTheGameSpeedToOne) {
    const PlainCase& c = GetParam();
    OfferScene o;
    const float speeds[] = {0, 32};
    for (std::size_t i = 0; i < c.adds.size(); ++i) {
        const float before = c.read(o);
        o.t.engine().Clock().SetSpeed(speeds[i % 2]);
        o.bs().Apply(c.kind);
        EXPECT_FLOAT_EQ(c.read(o), before + c.adds[i]) << "pick " << i + 1;
        EXPECT_EQ(o.bs().Picks(c.kind), int(i) + 1);
        EXPECT_EQ(o.t.engine().Clock().Speed(), 1);
    }
    EXPECT_EQ(int(c.adds.size()), OfferedWhileAtMost(c.kind) + 1)
        << "the table covers every pick a run can make";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlainPicks,
    ::testing::Values(PlainCase{"max_health", K::maxHealth, {1, 1, 1, 2, 2}, MaxLife},
                      PlainCase{"damage", K::damage, {0.5f, 0.5f, 0.5f, 0.5f, 1, 1, 1, 1}, Damage},
                      PlainCase{"fire_rate", K::reload, {0.2f, 0.2f, 0.2f, 0.2f}, FireRate},
                      PlainCase{"speed", K::speed, {0.5f, 0.5f, 0.5f}, Speed}),
    [](const auto& info) { return std::string(info.param.name); });

// A wounded mage keeps the same gap to full health, and the bar shows the new range.
TEST(MaxHealthPick, RaisesLifeByTheSameAmountAndRedrawsTheBar) {
    OfferScene o;
    PlayerLife& life = *o.bs().pl;
    life.life = 13;
    o.bs().timesMaxHealth = 3;  // the fourth pick adds 2
    o.bs().maxHealth();
    EXPECT_EQ(life.maxlife, 22);
    EXPECT_EQ(life.life, 15);
    const Slider& bar = *o.t.Find("Canvas/Hud/HealthBar")->Find<Slider>();
    EXPECT_EQ(bar.MaxValue(), 22);
    EXPECT_EQ(bar.Value(), 15);
}

struct CardCase {
    const char* name;
    K kind;
    int picksBefore;  // the card shows the pick after these
    float (*read)(OfferScene&);
    const char* words;  // what the text says before the numbers
    const char* unit;   // and after them
    friend void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }
};

class CardTexts : public ::testing::TestWithParam<CardCase> {};

// Every other kind at its cap, so that the offer shows this kind in all three slots; the middle
// card's text names the value now and after the press, and the press makes it so.
TEST_P(CardTexts, TheCardSaysWhatItsPressThenDoes) {
    const CardCase& c = GetParam();
    OfferScene o;
    std::array<int, kUpgradeKinds> picks = {5, 8, 4, 3, 5, 4, 4, 4, 4};
    picks[std::size_t(c.kind)] = c.picksBefore;
    o.SetPicks(picks);
    PlayerLife& life = *o.bs().pl;
    life.life = 11;
    o.LevelUp();
    ASSERT_EQ(o.ShownKind(1), c.kind);
    const std::string text = o.Shown(1)->Find<UpgradeCard>()->text->text;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, std::regex("(.*) ([-0-9.]+) → ([-0-9.]+)([\\s\\S]*)"))) << text;
    EXPECT_EQ(m[1].str(), c.words);
    EXPECT_EQ(m[2].str(), PopUpNumber(c.read(o)));
    const float lifeBefore = life.life;
    o.t.Frames(25);  // the card takes presses 0.4 s after it shows
    o.Shown(1)->Find<Button>()->Click();
    EXPECT_EQ(o.bs().Picks(c.kind), c.picksBefore + 1) << "the card applies its own kind";
    EXPECT_EQ(m[3].str(), PopUpNumber(c.read(o))) << text;
    const std::string healed = "\nHeals " + PopUpNumber(life.life - lifeBefore);
    EXPECT_EQ(m[4].str(), c.kind == K::maxHealth ? healed : c.unit) << text;
    EXPECT_FALSE(o.panel().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CardTexts,
    ::testing::Values(CardCase{"max_health_first", K::maxHealth, 0, MaxLife, "Max health", ""},
                      CardCase{"max_health_fourth", K::maxHealth, 3, MaxLife, "Max health", ""},
                      CardCase{"damage_first", K::damage, 0, Damage, "Damage", ""},
                      CardCase{"damage_fifth", K::damage, 4, Damage, "Damage", ""},
                      CardCase{"fire_rate_first", K::reload, 0, FireRate, "Fire rate", " per s"},
                      CardCase{"fire_rate_last", K::reload, 3, FireRate, "Fire rate", " per s"},
                      CardCase{"speed_first", K::speed, 0, Speed, "Speed", ""},
                      CardCase{"speed_last", K::speed, 2, Speed, "Speed", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ember::test
