// What each pick does, pick by pick up to the caps: the plain raises, each companion summoned
// where the mage stands and strengthened after; and what its card says it does: the card's text,
// read off the level's own card, against the values before and after its press.
#include <gtest/gtest.h>

#include <regex>

#include "companions/bear.h"
#include "companions/cat.h"
#include "companions/deer.h"
#include "companions/rat_parent.h"
#include "companions/wolf.h"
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
    const float before = life.maxlife;
    life.life = 13;
    o.bs().timesMaxHealth = 3;  // the fourth pick adds 2
    o.bs().maxHealth();
    EXPECT_EQ(life.maxlife, before + 2);
    EXPECT_EQ(life.life, 15);
    const Slider& bar = *o.t.Find("Canvas/Hud/HealthBar")->Find<Slider>();
    EXPECT_EQ(bar.MaxValue(), before + 2);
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

ObjectRef& CopyOf(OfferScene& o, K kind) {
    ButtonScript& b = o.bs();
    ObjectRef* copies[] = {&b.iBear, &b.iRats, &b.iDeer, &b.iCat, &b.iWolf};
    return *copies[std::size_t(kind) - std::size_t(K::bear)];
}

template <class C>
C& Of(OfferScene& o, K kind) {
    return *CopyOf(o, kind)->GetComponent<C>();
}

int Rats(OfferScene& o) {
    const RatParent& r = Of<RatParent>(o, K::rats);
    int n = 0;
    for (const ObjectRef* rat : {&r.Rat1, &r.Rat2, &r.Rat3, &r.Rat4, &r.Rat5, &r.Rat6, &r.Rat7, &r.Rat8})
        n += !rat->IsEmpty();
    return n;
}

class Summons : public ::testing::TestWithParam<K> {};

// The first pick copies the companion's template where the mage stands at that moment.
TEST_P(Summons, TheFirstPickSummonsTheCompanionWhereTheMageStands) {
    OfferScene o;
    o.t.Find("Player")->SetPosition({3, -2});
    o.t.engine().Clock().SetSpeed(0);
    o.bs().Apply(GetParam());
    Object* copy = CopyOf(o, GetParam()).Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Position(), Vec2(3, -2));
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(o.bs().Picks(GetParam()), 1);
    EXPECT_EQ(o.t.engine().Clock().Speed(), 1);
    o.t.Frames(1);  // its own set-up
    o.t.Find("Player")->SetPosition({-5, 1});
    o.bs().Apply(GetParam());
    EXPECT_EQ(CopyOf(o, GetParam()).Get(), copy) << "a later pick strengthens the same companion";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Summons, ::testing::Values(K::bear, K::rats, K::deer, K::cat, K::wolf),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

struct Strengthening {
    const char* name;
    K kind;
    std::vector<float (*)(OfferScene&)> fields;  // in the order the pick changes them
    std::vector<float> adds;                     // what each later pick adds to each
    friend void PrintTo(const Strengthening& c, std::ostream* os) { *os << c.name; }
};

float BearDamage(OfferScene& o) { return Of<Bear>(o, K::bear).damage; }
float BearDuration(OfferScene& o) { return Of<Bear>(o, K::bear).attackDuration; }
float BearStart(OfferScene& o) { return Of<Bear>(o, K::bear).startTime; }
float DeerSpeed(OfferScene& o) { return Of<Deer>(o, K::deer).speed; }
float DeerDamage(OfferScene& o) { return Of<Deer>(o, K::deer).damage; }
float DeerRoam(OfferScene& o) { return Of<Deer>(o, K::deer).maxDistance; }
float CatSpeed(OfferScene& o) { return Of<Cat>(o, K::cat).speed; }
float CatDamage(OfferScene& o) { return Of<Cat>(o, K::cat).damage; }
float CatRoam(OfferScene& o) { return Of<Cat>(o, K::cat).maxDistance; }
float WolfSpeed(OfferScene& o) { return Of<Wolf>(o, K::wolf).speed; }
float WolfTime(OfferScene& o) { return Of<Wolf>(o, K::wolf).maxTime; }
float WolfDamage(OfferScene& o) { return Of<Wolf>(o, K::wolf).damage; }
float RatCount(OfferScene& o) { return float(Rats(o)); }
float RatBite(OfferScene& o) { return Of<RatParent>(o, K::rats).damage; }
float RatRoam(OfferScene& o) { return Of<RatParent>(o, K::rats).range; }

class Strengthenings : public ::testing::TestWithParam<Strengthening> {};

// Every later pick a run can make, each changing the summoned companion by the same steps.
TEST_P(Strengthenings, EachLaterPickChangesTheCompanionByItsSteps) {
    const Strengthening& c = GetParam();
    OfferScene o;
    o.bs().Apply(c.kind);
    o.t.Frames(1);  // the companion's own set-up (the pack makes its first five)
    for (int pick = 2; pick <= OfferedWhileAtMost(c.kind) + 1; ++pick) {
        std::vector<float> before;
        for (auto field : c.fields) before.push_back(field(o));
        o.bs().Apply(c.kind);
        for (std::size_t f = 0; f < c.fields.size(); ++f)
            EXPECT_FLOAT_EQ(c.fields[f](o), before[f] + c.adds[f]) << "pick " << pick << ", field " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Strengthenings,
    ::testing::Values(Strengthening{"bear", K::bear, {BearDamage, BearDuration, BearStart}, {1, 0.14f, -1}},
                      Strengthening{"rat_pack", K::rats, {RatCount, RatBite, RatRoam}, {1, 0.1f, 0.5f}},
                      Strengthening{"deer", K::deer, {DeerSpeed, DeerDamage, DeerRoam}, {0.45f, 1, 0.5f}},
                      Strengthening{"cat", K::cat, {CatSpeed, CatDamage, CatRoam}, {0.3f, 0.7f, 0.3f}},
                      Strengthening{"wolf", K::wolf, {WolfSpeed, WolfTime, WolfDamage}, {0.3f, -2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RatPack, AFifthPickAddsNoRatAndChangesNothing) {
    OfferScene o;
    for (int i = 0; i < 4; ++i) {
        o.bs().Apply(K::rats);
        o.t.Frames(1);
    }
    ASSERT_EQ(Rats(o), 8);
    const float bite = RatBite(o);
    o.bs().Apply(K::rats);  // only through a request field: the offer stops at four
    EXPECT_EQ(Rats(o), 8);
    EXPECT_EQ(RatBite(o), bite);
    EXPECT_EQ(o.bs().timesRats, 5);
}

struct CompanionCard {
    const char* name;
    K kind;
    int picksBefore;
    const char* starts;                          // the text's first words
    std::vector<float (*)(OfferScene&)> fields;  // the numbers of the text, in its order
    friend void PrintTo(const CompanionCard& c, std::ostream* os) { *os << c.name; }
};

std::vector<float> Numbers(const std::string& text) {
    std::vector<float> out;
    const std::regex number("[0-9]+(\\.[0-9]+)?");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back(std::stof(it->str()));
    return out;
}

class CompanionCards : public ::testing::TestWithParam<CompanionCard> {};

// The offer shows only this kind; the middle card's numbers are the companion's values: at the
// first pick those of the companion the press summons, at a later one each value before and
// after the press.
TEST_P(CompanionCards, TheCardSaysWhatItsPressThenDoes) {
    const CompanionCard& c = GetParam();
    OfferScene o;
    std::array<int, kUpgradeKinds> picks = {5, 8, 4, 3, 5, 4, 4, 4, 4};
    picks[std::size_t(c.kind)] = 0;
    o.SetPicks(picks);
    for (int i = 0; i < c.picksBefore; ++i) {
        o.bs().Apply(c.kind);
        o.t.Frames(1);
    }
    o.LevelUp();
    ASSERT_EQ(o.ShownKind(1), c.kind);
    const std::string text = o.Shown(1)->Find<UpgradeCard>()->text->text;
    EXPECT_TRUE(text.starts_with(c.starts)) << text;
    const std::vector<float> said = Numbers(text.substr(std::string(c.starts).size()));
    const bool first = c.picksBefore == 0;
    ASSERT_EQ(said.size(), c.fields.size() * (first ? 1 : 2)) << text;
    std::vector<float> before;
    if (!first)
        for (auto field : c.fields) before.push_back(field(o));
    o.t.Frames(25);
    o.Shown(1)->Find<Button>()->Click();
    o.t.Frames(1);
    EXPECT_EQ(o.bs().Picks(c.kind), c.picksBefore + 1);
    for (std::size_t f = 0; f < c.fields.size(); ++f) {
        if (first) {
            EXPECT_EQ(PopUpNumber(said[f]), PopUpNumber(c.fields[f](o))) << text << ", number " << f;
        } else {
            EXPECT_EQ(PopUpNumber(said[2 * f]), PopUpNumber(before[f])) << text << ", number " << 2 * f;
            EXPECT_EQ(PopUpNumber(said[2 * f + 1]), PopUpNumber(c.fields[f](o)))
                << text << ", number " << 2 * f + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompanionCards,
    ::testing::Values(
        CompanionCard{"bear_first", K::bear, 0, "Summon a bear", {BearDamage, BearStart}},
        CompanionCard{"bear_later", K::bear, 3, "Bear:", {BearDamage, BearStart, BearDuration}},
        CompanionCard{"rat_pack_first", K::rats, 0, "Summon a rat pack", {RatCount, RatBite}},
        CompanionCard{"rat_pack_sixth_rat", K::rats, 1, "Rat pack: a sixth rat", {RatBite, RatRoam}},
        CompanionCard{"rat_pack_eighth_rat", K::rats, 3, "Rat pack: an eighth rat", {RatBite, RatRoam}},
        CompanionCard{"deer_first", K::deer, 0, "Summon a deer", {DeerDamage}},
        CompanionCard{"deer_later", K::deer, 2, "Deer:", {DeerDamage, DeerSpeed, DeerRoam}},
        CompanionCard{"cat_first", K::cat, 0, "Summon a cat", {CatDamage}},
        CompanionCard{"cat_later", K::cat, 3, "Cat:", {CatDamage, CatSpeed, CatRoam}},
        CompanionCard{"wolf_first", K::wolf, 0, "Summon a wolf", {WolfDamage, WolfTime}},
        CompanionCard{"wolf_later", K::wolf, 1, "Wolf:", {WolfDamage, WolfTime, WolfSpeed}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ember::test
