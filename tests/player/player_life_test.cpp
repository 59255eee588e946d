// The player's life on the level's own avatar and interface: hits, heals, the bar, and the end
// of the run.
#include <gtest/gtest.h>

#include "platform/public/components/animator.h"
#include "platform/public/components/sprite.h"
#include "platform/public/widgets/gradient.h"
#include "platform/public/widgets/label.h"
#include "platform/public/widgets/slider.h"
#include "platform/public/widgets/ui_image.h"
#include "player/contador.h"
#include "player/damage_txt.h"
#include "player/healthbarscript.h"
#include "player/hurt_flash.h"
#include "player/player_life.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

class Life : public ::testing::Test {
protected:
    Life()
        : t(R"({"layers": {"names": ["Default", "Player", "Weapon", "Fireball"]},
                   "include": ["level/avatar.json", "level/weapon.json", "level/interface.json", "shared/settings.json"],
                   "objects": [{"name": "Music", "children": [{"name": "Z", "components": {
                       "AudioSource": {}, "fadeAudio": {"source": "Music/Z"}}}]}]})") {
        t.Frames(1);
    }
    PlayerLife& life() { return *t.Find("Player")->Find<PlayerLife>(); }
    Slider& bar() { return *t.Find("Canvas/Hud/HealthBar")->Find<Slider>(); }
    Color fill() { return t.Find("Canvas/Hud/HealthBar/Fill")->Find<UiImage>()->color; }
    Color shade(float at) {
        return t.Find("Canvas/Hud/HealthBar")->Find<healthbarscript>()->gradient.Evaluate(at);
    }
    // The pop-ups alive now, by the number they show.
    std::vector<std::string> PopUps() { return t.ShownNumbers(); }
    TestScene t;
};

TEST_F(Life, AHitShowsTheDamagePassedInNotTheLifeLost) {
    life().life = 10;
    life().Hit(50);
    t.Frames(1);  // the pop-up's set-up writes its number
    EXPECT_EQ(PopUps(), std::vector<std::string>{"50"});
    EXPECT_EQ(life().life, -40) << "a negative life stays negative";
    EXPECT_EQ(bar().Value(), 0) << "the bar shows its minimum";
    t.Frames(50);
    EXPECT_TRUE(PopUps().empty()) << "the pop-up is removed after 1 second";
}

// What the mage takes pops up red, unlike what the wand deals, and the mage flashes red for a
// moment; a heal neither flashes nor reddens.
TEST_F(Life, AHitPopsUpRedAndFlashesTheMageButAHealDoesNot) {
    Sprite& mage = *t.Find("Player/Graphic")->Find<Sprite>();
    life().Hit(2);
    t.Frames(1);
    const Color hurt = t.scene().FindTemplate("HurtPopup").Root().Find<Label>()->color;
    const Color dealt = t.scene().FindTemplate("DamagePopup").Root().Find<Label>()->color;
    EXPECT_GT(hurt.r, 0.9f);
    EXPECT_LT(hurt.g, 0.5f);
    EXPECT_NE(hurt, dealt);
    const EffectStore& effects = t.scene().Effects();
    ASSERT_EQ(effects.Numbers().size(), 1u);
    EXPECT_EQ(effects.LookOf(effects.Numbers()[0].look).label->color, hurt) << "the hurt pop-up's look";
    EXPECT_EQ(mage.tint, t.Find("Player")->Find<HurtFlash>()->tint);
    t.Frames(10);
    EXPECT_EQ(mage.tint, kWhite) << "the flash lasts a moment";
    life().life += 1;
    life().heal(1);
    t.Frames(2);
    EXPECT_EQ(mage.tint, kWhite);
}

TEST_F(Life, AHitToExactlyZeroEndsTheRun) {
    life().Hit(life().maxlife - 1);
    EXPECT_TRUE(t.Find("Player")->ActiveSelf());
    life().Hit(1);
    EXPECT_FALSE(t.Find("Player")->ActiveSelf());
    EXPECT_TRUE(t.Find("Canvas/DeathPanel")->ActiveSelf());
    EXPECT_TRUE(t.Find("Canvas/DeathPanel")->Find<Animator>()->GetBool("exit"));
    EXPECT_FALSE(t.Find("Canvas/Joystick")->ActiveSelf()) << "the object named by es";
    EXPECT_TRUE(t.Find("Clock")->Find<Contador>()->Acabar);
    EXPECT_EQ(t.Find("Canvas/DeathPanel/Card/TimeAlive")->Find<Label>()->text, "Time alive: .02");
}

TEST_F(Life, AHealShowsItsNumberAndRedrawsTheBarWithTheLifeTheCallerSet) {
    const float full = life().maxlife;
    life().Hit(8);
    life().heal(3);
    EXPECT_EQ(life().life, full - 8) << "heal alone changes nothing";
    EXPECT_EQ(bar().Value(), full - 8);
    EXPECT_EQ(bar().MaxValue(), full);
    // A potion that lifts the life above the maximum: the bar, clamped, is full; the next
    // frame cuts the life back.
    life().life = full - 8 + full / 3 + 8;
    life().heal(full / 3 + 8);
    EXPECT_EQ(bar().Value(), full);
    EXPECT_EQ(fill(), shade(1));
    t.Frames(1);
    EXPECT_EQ(life().life, full);
    EXPECT_EQ(PopUps(), (std::vector<std::string>{"8", "3", PopUpNumber(full / 3 + 8)}));
}

TEST_F(Life, ANewMaximumRedrawsTheBarWithTheColourOfTheCurrentFraction) {
    life().Hit(10);
    life().maxlife = 22;
    life().life = 12;
    life().updateMaxHealth();
    EXPECT_EQ(bar().MaxValue(), 22);
    EXPECT_EQ(bar().Value(), 12);
    EXPECT_EQ(fill(), shade(12.0f / 22));
}

}  // namespace
}  // namespace ember::test
