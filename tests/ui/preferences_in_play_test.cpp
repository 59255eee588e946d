// The player's preferences in a run: screen shake switched off shakes nothing (the request is
// still taken, so that switching it on again does not bring back an old shake), and damage
// numbers switched off leave an enemy's hit without its number.
#include <gtest/gtest.h>

#include "enemies/simple_enemie.h"
#include "player/damage_txt.h"
#include "support/probe.h"
#include "support/test_scene.h"
#include "ui/shake.h"

namespace ember::test {
namespace {

// An enemy needs the avatar, the experience keeper and the weapon to start.
const char* const kScene = R"({"tags": ["Player", "shoot", "PowerUp", "Enemie", "tss", "bss"],
  "objects": [{"name": "Player", "tag": "Player", "position": [0, -50]},
    {"name": "Levels", "tag": "PowerUp", "components": {"Slider": {}, "PowerUpScript": {"slider": ".", "lvl2Xp": 1000}}},
    {"name": "Weapon", "tag": "shoot", "components": {"Shoot": {"hbScript": "Charge"}}},
    {"name": "Charge", "components": {"Slider": {}, "UiImage": {}, "healthbarscript": {"slider": ".", "fill": "."}}},
    {"name": "S", "components": {"Probe": {}, "Shake": {"shock": [{"target": "S", "call": "Probe.Count"}]}}}],
  "templates": {
    "Foe": {"components": {"SimpleEnemie": {"life": 100, "dmgTxt": "Pop", "bloodPuddle": "Puddle"}, "Sprite": {"image": "zombie"}}},
    "Pop": {"components": {"Label": {}, "DamageTxt": {"txt": "."}}}, "Puddle": {}}})";

TEST(PreferencesInPlay, ShakeOffShakesNothingAndForgetsTheRequest) {
    TestScene t(kScene);
    Shake& shake = *t.Find("S")->Find<Shake>();
    const Probe& shocks = *t.Find("S")->Find<Probe>();
    t.engine().Prefs().Set(Preference::ScreenShake, 0);
    shake.start = true;
    t.Frames(1);
    EXPECT_EQ(shocks.counter, 0);
    EXPECT_FALSE(shake.start);
    t.engine().Prefs().Set(Preference::ScreenShake, 1);
    t.Frames(1);
    EXPECT_EQ(shocks.counter, 0);
    shake.start = true;
    t.Frames(1);
    EXPECT_EQ(shocks.counter, 1);
}

TEST(PreferencesInPlay, DamageNumbersOffLeaveAHitWithoutItsNumber) {
    TestScene t(kScene);
    t.Frames(1);
    SimpleEnemie& foe = *t.scene().Instantiate(t.scene().FindTemplate("Foe"), {0, 0})->Find<SimpleEnemie>();
    t.Frames(1);
    auto numbers = [&] {
        int n = 0;
        t.scene().ForEachObject([&](Object& o) { n += o.Find<DamageTxt>() != nullptr; });
        return n;
    };
    foe.Hit(1);
    EXPECT_EQ(numbers(), 1);
    t.engine().Prefs().Set(Preference::DamageNumbers, 0);
    foe.Hit(1);
    EXPECT_EQ(numbers(), 1);
    EXPECT_EQ(foe.life, 98) << "the hit still lands";
}

}  // namespace
}  // namespace ember::test
