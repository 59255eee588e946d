// What the autopilot sees of the level as it ships: the enemies drawn near the mage where they
// stand, the health bar's fill beside its heart, the side an arrow warning stands at, and the
// cards of an offer by their words.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/autopilot/card_choice.h"
#include "app/autopilot/eyes.h"
#include "platform/public/objects/object.h"
#include "player/player_life.h"
#include "progression/power_up_script.h"
#include "support/game_sprites.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

class EyesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> problems;
        ASSERT_TRUE(t.engine().LoadScene("level", problems));
        t.Frames(150);  // the opening glide is over: the camera is on the mage
    }
    ScreenView Look() {
        ScreenView v;
        eyes.Look(t.scene(), v);
        return v;
    }

    TestScene t;
    Eyes eyes{GameSprites()};
};

TEST_F(EyesTest, SeesTheMageTheEnemiesNearItAndNotThoseOffScreen) {
    const Vec2 mage = t.Find("Player")->Position();
    t.scene().Instantiate(t.scene().FindTemplate("Orc"), mage + Vec2(3, 1));
    t.scene().Instantiate(t.scene().FindTemplate("OrcWarlord"), mage + Vec2(-2, -4));
    t.scene().Instantiate(t.scene().FindTemplate("Orc"), mage + Vec2(40, 0));
    t.Frames(1);
    const ScreenView v = Look();
    ASSERT_TRUE(v.mageShown);
    EXPECT_NEAR(v.mage.x, mage.x, 0.2f);
    const auto near = [&](const std::vector<Vec2>& seen, Vec2 at) {
        return std::any_of(seen.begin(), seen.end(), [&](Vec2 p) { return Distance(p, at) < 0.5f; });
    };
    EXPECT_TRUE(near(v.enemies, mage + Vec2(3, 1)));
    EXPECT_TRUE(near(v.bosses, mage + Vec2(-2, -4)));
    EXPECT_FALSE(near(v.enemies, mage + Vec2(40, 0)));
    EXPECT_FALSE(v.obstacles.empty()) << "the clearing's trees";
}

TEST_F(EyesTest, ReadsTheHealthBarAndAnArrowWarningsSide) {
    PlayerLife& life = *t.Find("Player")->Find<PlayerLife>();
    EXPECT_FLOAT_EQ(Look().health, 1);
    life.Hit(life.maxlife / 4);
    EXPECT_FLOAT_EQ(Look().health, 0.75f);
    EXPECT_EQ(Look().warning, ArrowSide::None);
    const struct {
        const char* warning;
        ArrowSide side;
    } cases[] = {{"ArrowCanvas/AlertL", ArrowSide::Left}, {"ArrowCanvas/AlertR", ArrowSide::Right},
                 {"ArrowCanvas/AlertU", ArrowSide::Above}, {"ArrowCanvas/AlertD", ArrowSide::Below}};
    for (const auto& c : cases) {
        t.Find(c.warning)->SetActive(true);
        EXPECT_EQ(Look().warning, c.side) << c.warning;
        t.Find(c.warning)->SetActive(false);
    }
}

TEST_F(EyesTest, ReadsTheCardsOfAnOfferByTheirWords) {
    PowerUpScript& levels = *t.Find("Levels")->Find<PowerUpScript>();
    levels.getXp(levels.lvl2Xp);
    t.Frames(1);
    int cards = 0;
    for (const SeenButton& b : Look().buttons)
        if (CardKind(b.text)) ++cards;
    EXPECT_EQ(cards, 3);
}

}  // namespace
}  // namespace ember::test
