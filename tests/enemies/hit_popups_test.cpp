// The damage numbers of a fight over the wood: each source strikes in a colour of its own, every
// number is large, rimmed and shadowed, numbers born at one spot in one moment stand apart, and
// none is born over the mage.
#include "enemies/hit_popups.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/simple_enemie.h"
#include "platform/public/components/camera.h"
#include "platform/public/components/effects.h"
#include "platform/public/components/popup_spacing.h"
#include "platform/public/widgets/label.h"
#include "player/damage_txt.h"
#include "player/player_life.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

const char* kFight = R"({"layers": {"names": ["Default", "Player", "Enemy", "Weapon", "Fireball", "Companion",
                                               "EnemyHit", "PlayerHit", "Pickup", "Scenery"]},
  "include": ["level/avatar.json", "level/weapon.json", "level/progression.json", "level/interface.json",
              "shared/settings.json", "level/upgrades.json", "level/enemies.json", "level/companions.json"],
  "objects": [{"name": "Music", "children": [{"name": "Z", "components": {
      "AudioSource": {}, "fadeAudio": {"source": "Music/Z"}}}]}]})";

class DamageNumbers : public ::testing::Test {
protected:
    DamageNumbers() : t(kFight) { t.Frames(1); }

    // A zombie standing still at `at`, ready to be hit.
    Object& Zombie(Vec2 at) {
        Object& z = *t.scene().Instantiate(t.scene().FindTemplate("Zombie"), at);
        t.Frames(1);
        z.Find<SimpleEnemie>()->speed = 0;
        z.Find<SimpleEnemie>()->life = 1000;
        return z;
    }
    // A number effect alive: where it was born and the label of its template.
    struct Shown {
        Vec2 at;
        const Label* label;
    };
    // The pop-ups alive, oldest first.
    std::vector<Shown> PopUps() {
        std::vector<Shown> out;
        const EffectStore& effects = t.scene().Effects();
        for (const EffectStore::Number& n : effects.Numbers()) out.push_back({n.at, effects.LookOf(n.look).label});
        return out;
    }

    TestScene t;
};

// The wand, each companion and the mage's own hurt: seven colours, none of them another's.
TEST_F(DamageNumbers, EachSourceStrikesInAColourOfItsOwn) {
    const HitSource sources[] = {HitSource::Fireball, HitSource::Bear, HitSource::Rats, HitSource::Deer,
                                 HitSource::Cat, HitSource::Wolf};
    std::vector<Color> colours;
    for (HitSource source : sources) {
        SCOPED_TRACE(EnumName(source));
        Object& zombie = Zombie({0, 0});
        HitEnemie(zombie, 2, source);
        const std::vector<Shown> shown = PopUps();
        ASSERT_EQ(shown.size(), 1u);
        colours.push_back(shown[0].label->color);
        t.scene().Remove(zombie);
        t.Frames(60);
    }
    EXPECT_EQ(colours[0], t.scene().FindTemplate("DamagePopup").Root().Find<Label>()->color)
        << "the wand's is the enemies' own pop-up";
    t.Find("Player")->Find<PlayerLife>()->Hit(1);
    colours.push_back(PopUps().at(0).label->color);
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t j = i + 1; j < colours.size(); ++j) EXPECT_NE(colours[i], colours[j]) << i << " and " << j;
}

// At 360 CSS pixels across a portrait phone, a number's line is at least 16 of them (its digits
// about 10): read at a thumb's distance. Every one is rimmed and shadowed over the busy wood.
TEST_F(DamageNumbers, EveryNumberIsLargeRimmedAndShadowed) {
    const float cssPerUnit = 360 / t.Find("Camera")->Find<Camera>()->viewShortSide;
    for (const char* popup : {"DamagePopup", "BearPopup", "RatsPopup", "DeerPopup", "CatPopup", "WolfPopup",
                              "HurtPopup", "HealPopup"}) {
        SCOPED_TRACE(popup);
        const Label& label = *t.scene().FindTemplate(popup).Root().Find<Label>();
        EXPECT_GE(label.fontSize * cssPerUnit, 16);
        EXPECT_TRUE(label.outline);
        EXPECT_TRUE(label.shadow);
    }
}

// Two enemies on one spot hit in one frame: two numbers, a line apart up a column; a number
// born there once they have risen away stands on its own spot.
TEST_F(DamageNumbers, NumbersBornAtOneSpotInOneMomentStandApart) {
    Object& a = Zombie({3, 0});
    Object& b = Zombie({3.1f, 0});
    HitEnemie(a, 4.5f, HitSource::Fireball);
    HitEnemie(b, 3, HitSource::Cat);
    const std::vector<Shown> shown = PopUps();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].at, a.Position() + Vec2(0, 0.3f)) << "the first on its spot";
    EXPECT_GE(shown[1].at.y - shown[0].at.y, shown[0].label->fontSize * 0.99f)
        << "the second a line higher";
    t.Frames(40);
    HitEnemie(a, 1, HitSource::Fireball);
    EXPECT_EQ(PopUps().back().at, a.Position() + Vec2(0, 0.3f)) << "the others have risen clear";
}

// The dead that crowd onto the mage are hit where it stands: their numbers, and the mage's own,
// are born above its head, clear of one another.
TEST_F(DamageNumbers, NoNumberIsBornOverTheMage) {
    const Vec2 mage = t.Find("Player")->Position();
    Object& onIt = Zombie(mage);
    HitEnemie(onIt, 4.5f, HitSource::Rats);
    t.Find("Player")->Find<PlayerLife>()->Hit(2);
    const std::vector<Shown> shown = PopUps();
    ASSERT_EQ(shown.size(), 2u);
    const PopupSpacing& spacing = *t.Find("DamageNumbers")->Find<PopupSpacing>();
    for (const Shown& number : shown) {
        const float line = number.label->fontSize;
        EXPECT_GE(number.at.y - line * 0.5f, mage.y + spacing.clearSize.y - 0.001f);
    }
    EXPECT_GE(std::abs(shown[1].at.y - shown[0].at.y), shown[0].label->fontSize * 0.99f);
}

// Up the column, then staggered beside it; where every place is taken (a brawl), a number goes
// where it covers least.
TEST(PlaceApart, GoesUpTheColumnToTheFirstFreePlaceOrTheLeastCovered) {
    const Vec2 size{0.8f, 0.5f};
    const std::vector<PopupBox> taken = {{{0, 0}, size}, {{0.3f, 0.5f}, size}, {{-0.8f, 0.25f}, size}};
    EXPECT_EQ(PlaceApart({2, 0}, size, taken, 4), Vec2(2, 0)) << "clear of them all";
    EXPECT_EQ(PlaceApart({0, 0}, size, {taken.data(), 1}, 4), Vec2(0, 0.5f)) << "a step up";
    EXPECT_EQ(PlaceApart({0, 0}, size, {taken.data(), 2}, 4), Vec2(-0.8f, 0.25f)) << "beside, half a step up";
    EXPECT_EQ(PlaceApart({0, 0}, size, taken, 4), Vec2(0, 1)) << "two steps up";
    EXPECT_EQ(PlaceApart({0, 0}, size, taken, 2), Vec2(0.8f, 0.25f)) << "all taken: the least covered";
}

}  // namespace
}  // namespace ember::test
