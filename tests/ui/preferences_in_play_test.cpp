// The player's preferences in a run: screen shake, damage numbers and the text size change what is
// shown, never the run itself, so that a run kept with them one way resumes to the same state after the player
// switched them the other way (the view's side is in the renderer's tests).
#include <gtest/gtest.h>

#include "app/replay/state_hash.h"
#include "enemies/simple_enemie.h"
#include "player/player_life.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

struct Played {
    std::uint64_t hash = 0;
    float life = 0;
    float maxlife = 0;
};

// The level for 30 s with the mage standing still and an orc walking up to it from the start:
// enemies reach it, fireballs hit them, the mage is hurt (the hurt shake, the hurt number) before
// the first offer halts the game.
struct Shown {
    float shake = 1;
    float numbers = 1;
    float textSize = 1;
};

Played PlayLevel(Shown shown) {
    TestScene t;
    t.engine().Prefs().Set(Preference::ScreenShake, shown.shake);
    t.engine().Prefs().Set(Preference::DamageNumbers, shown.numbers);
    t.engine().Prefs().Set(Preference::TextSize, shown.textSize);
    t.engine().Rng().Seed(7);
    std::vector<std::string> problems;
    EXPECT_TRUE(t.engine().LoadScene("level", problems));
    t.Frames(1);
    Object& orc = *t.scene().Instantiate(t.scene().FindTemplate("Orc"), {1.5f, 1.5f});
    orc.SetParent(t.Find("Waves"));
    t.Frames(1500);
    const PlayerLife& mage = *t.Find("Player")->Find<PlayerLife>();
    return {StateHash(t.scene()), mage.life, mage.maxlife};
}

TEST(PreferencesInPlay, ShakeAndNumbersOffOrTheLargestTextPlayTheSameRun) {
    const Played on = PlayLevel({});
    ASSERT_LT(on.life, on.maxlife) << "the mage was hurt: a shake and a number happened";
    EXPECT_EQ(on.hash, PlayLevel({.shake = 0, .numbers = 0}).hash);
    EXPECT_EQ(on.hash, PlayLevel({.textSize = 1.5f}).hash);
}

TEST(PreferencesInPlay, AHitMakesItsNumberWithNumbersOff) {
    TestScene t;
    t.engine().Prefs().Set(Preference::DamageNumbers, 0);
    std::vector<std::string> problems;
    ASSERT_TRUE(t.engine().LoadScene("level", problems));
    t.Frames(1);
    Scene& scene = t.scene();
    SimpleEnemie& foe = *scene.Instantiate(scene.FindTemplate("Zombie"), {3, 3})->Find<SimpleEnemie>();
    t.Frames(1);
    auto numbers = [&] { return scene.Effects().Count("DamagePopup"); };
    const std::size_t before = numbers();
    foe.Hit(1);
    EXPECT_EQ(numbers(), before + 1);
}

}  // namespace
}  // namespace ember::test
