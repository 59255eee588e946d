// What each pick does, pick by pick up to the caps: the plain raises, each companion summoned
// where the mage stands and strengthened after; and what its card says it does: the card's text,
// read off the level's own card, against the values before and after its press.
#include <gtest/gtest.h>


#include "companions/bear.h"
#include "companions/cat.h"
#include "companions/cat_damager.h"
#include "companions/deer.h"
#include "companions/rat_parent.h"
#include "companions/wolf.h"
#include "offer_scene.h"
#include "platform/public/objects/object.h"
#include "platform/public/widgets/button.h"
#include "platform/public/widgets/label.h"
#include "platform/public/widgets/slider.h"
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

float Life(OfferScene& o) { return o.bs().pl->life; }
float CatSecond(OfferScene& o) { return Of<Cat>(o, K::cat).attackColD->GetComponent<CatDamager>()->secondDamage; }
float CatCadence(OfferScene& o) { return Of<Cat>(o, K::cat).Maxtimer; }

enum class When : std::uint8_t { Before, After, Gain };  // the press; Gain: what it added

// A number a card says: a value read before or after its press.
struct Said {
    float (*read)(OfferScene&);
    When when = When::After;
};

struct CardCase {
    const char* name;
    K kind;
    int picksBefore;           // the card shows the pick after these
    const char* text;          // what it says, a # for each number
    std::vector<Said> numbers;  // in the text's order
    friend void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }
};

class CardTexts : public ::testing::TestWithParam<CardCase> {};

// Every other kind at its cap, so that the offer shows this kind in all three slots; the middle
// card says in plain words what its press does, with the values as they are and as the press
// leaves them (at a companion's first pick, those of the companion it calls in).
TEST_P(CardTexts, TheCardSaysInPlainWordsWhatItsPressThenDoes) {
    const CardCase& c = GetParam();
    OfferScene o;
    std::array<int, kUpgradeKinds> picks = {5, 8, 4, 3, 5, 4, 4, 4, 4};
    picks[std::size_t(c.kind)] = 0;
    o.SetPicks(picks);
    for (int i = 0; i < c.picksBefore; ++i) {
        o.bs().Apply(c.kind);
        o.t.Frames(1);
    }
    o.bs().pl->life = 11;
    o.LevelUp();
    ASSERT_EQ(o.ShownKind(1), c.kind);
    const std::string text = o.Shown(1)->Find<UpgradeCard>()->text->text;
    std::vector<float> before;
    for (const Said& n : c.numbers) before.push_back(c.picksBefore > 0 || n.when != When::After ? n.read(o) : 0);
    o.t.Frames(25);  // the card takes presses 0.4 s after it shows
    o.Shown(1)->Find<Button>()->Click();
    o.t.Frames(1);  // a companion's own set-up
    EXPECT_EQ(o.bs().Picks(c.kind), c.picksBefore + 1) << "the card applies its own kind";
    std::string expected;
    std::size_t number = 0;
    for (const char* at = c.text; *at; ++at) {
        if (*at != '#') {
            expected += *at;
            continue;
        }
        const Said& n = c.numbers.at(number);
        const float now = n.read(o);
        expected += PopUpNumber(n.when == When::Before ? before[number] : n.when == When::After ? now : now - before[number]);
        ++number;
    }
    EXPECT_EQ(text, expected);
    EXPECT_FALSE(o.panel().ActiveSelf());
}

constexpr When B = When::Before, A = When::After;

INSTANTIATE_TEST_SUITE_P(
    Table, CardTexts,
    ::testing::Values(
        CardCase{"max_health_first", K::maxHealth, 0, "Max health # → #\nand heals #",
                 {{MaxLife, B}, {MaxLife, A}, {Life, When::Gain}}},
        CardCase{"max_health_fourth", K::maxHealth, 3, "Max health # → #\nand heals #",
                 {{MaxLife, B}, {MaxLife, A}, {Life, When::Gain}}},
        CardCase{"damage_first", K::damage, 0, "Fireballs hit for # → #", {{Damage, B}, {Damage, A}}},
        CardCase{"damage_fifth", K::damage, 4, "Fireballs hit for # → #", {{Damage, B}, {Damage, A}}},
        CardCase{"fire_rate_last", K::reload, 3, "Fire faster\n# → # a second", {{FireRate, B}, {FireRate, A}}},
        CardCase{"speed_first", K::speed, 0, "Run faster\nspeed # → #", {{Speed, B}, {Speed, A}}},
        CardCase{"bear_first", K::bear, 0, "A bear joins you\nslams for #\nevery # s", {{BearDamage}, {BearStart}}},
        CardCase{"bear_later", K::bear, 3, "Bear: slams for # → #\nevery # s → # s\nshockwave lasts longer",
                 {{BearDamage, B}, {BearDamage, A}, {BearStart, B}, {BearStart, A}}},
        CardCase{"rat_pack_first", K::rats, 0, "A rat pack joins you\n# rats\nbite for #", {{RatCount}, {RatBite}}},
        CardCase{"rat_pack_sixth_rat", K::rats, 1, "Rats: a sixth rat\nbite for # → #\nRats roam wider",
                 {{RatBite, B}, {RatBite, A}}},
        CardCase{"rat_pack_eighth_rat", K::rats, 3, "Rats: an eighth rat\nbite for # → #\nRats roam wider",
                 {{RatBite, B}, {RatBite, A}}},
        CardCase{"deer_first", K::deer, 0, "A deer joins you\ncharges and butts\nfor #", {{DeerDamage}}},
        CardCase{"deer_later", K::deer, 2, "Deer: butts for # → #\nruns faster\nand roams wider",
                 {{DeerDamage, B}, {DeerDamage, A}}},
        CardCase{"cat_first", K::cat, 0, "A cat joins you\nstrikes for # then #\nevery # s",
                 {{CatDamage}, {CatSecond}, {CatCadence}}},
        CardCase{"cat_later", K::cat, 3, "Cat: strikes for\n# → # then #\nfaster, roams wider",
                 {{CatDamage, B}, {CatDamage, A}, {CatSecond}}},
        CardCase{"wolf_first", K::wolf, 0, "A wolf joins you\nits moon: # damage\nevery # s", {{WolfDamage}, {WolfTime}}},
        CardCase{"wolf_later", K::wolf, 1, "Moon: # → # damage\nevery # s → # s\nthe wolf runs faster",
                 {{WolfDamage, B}, {WolfDamage, A}, {WolfTime, B}, {WolfTime, A}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ember::test
