// The chasing enemy: its step, its facing, its contact hits and their cool-down at every game
// speed, and how it takes hits: the red flash, the pop-up, the kill at no life left.
#include <gtest/gtest.h>

#include "enemies/simple_enemie.h"
#include "player/player_life.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

// The level's avatar, its levels, interface and enemies; enemies come from the scenario's spawns.
const char* kLevel = R"({"layers": {"names": ["Default", "Player", "Enemy", "Weapon", "Fireball", "PlayerHit",
                                      "Companion", "EnemyHit"],
                            "reports": [["Enemy", "Player"]]},
  "include": ["level/avatar.json", "level/weapon.json", "level/progression.json", "level/interface.json", "shared/settings.json",
              "level/upgrades.json", "level/enemies.json", "level/companions.json"],
  "objects": [{"name": "Music", "children": [{"name": "Z", "components": {
      "AudioSource": {}, "fadeAudio": {"source": "Music/Z"}}}]}]})";

class Chase : public ::testing::Test {
protected:
    Chase() : t(kLevel) { t.Frames(1); }
    SimpleEnemie& Spawn(Vec2 at, float speed) {
        const ObjectRef o = t.scene().Instantiate(t.scene().FindTemplate("Zombie"), at);
        SimpleEnemie& e = *o->Find<SimpleEnemie>();
        e.speed = speed;
        return e;
    }
    PlayerLife& life() { return *t.Find("Player")->Find<PlayerLife>(); }
    TestScene t;
};

TEST_F(Chase, StepsStraightAtTheAvatarLandsOnItAndFacesIt) {
    SimpleEnemie& e = Spawn({3, 4}, 5);  // 5 units away at 5 units per second
    t.Frames(1);                         // set-up, then its first step
    EXPECT_NEAR(e.GetObject().Position().x, 3 - 0.06f, 1e-5);
    EXPECT_NEAR(e.GetObject().Position().y, 4 - 0.08f, 1e-5);
    EXPECT_TRUE(e.GetObject().Find<Sprite>()->flipX) << "right of the avatar: faces left";
    t.Frames(60);
    EXPECT_EQ(e.GetObject().Position(), Vec2()) << "lands exactly on the avatar and stays";
    EXPECT_FALSE(e.GetObject().Find<Sprite>()->flipX) << "at the same x: unflipped";
}

struct CooldownCase {
    float speed;
    int framesToSecondHit;  // counted from the second frame after the first hit; −1: none in 400
    friend void PrintTo(const CooldownCase& c, std::ostream* os) { *os << "speed " << c.speed; }
};

class Cooldowns : public Chase, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(Cooldowns, HitOnContactThenEveryOnePointEightSecondsOfGameTime) {
    life().maxlife = life().life = 1000;
    SimpleEnemie& e = Spawn({0.1f, 0}, 0);
    e.damage = 3;
    t.Frames(1);  // set-up; the first physics step with the contact hits at once
    t.Frames(1);
    EXPECT_EQ(life().life, 997);
    t.engine().Clock().SetSpeed(GetParam().speed);
    int frames = 0;
    while (life().life == 997 && frames < 400) {
        t.Frames(1);
        ++frames;
    }
    EXPECT_EQ(life().life == 997 ? -1 : frames, GetParam().framesToSecondHit);
}

// The cool-down ends in the routines' turn of the frame 1.8 s of game time after the hit (90
// frames at speed 1; the fourth frame of 0.64 s at speed 32), and the next physics step hits.
INSTANTIATE_TEST_SUITE_P(Speeds, Cooldowns,
                         ::testing::Values(CooldownCase{1, 90}, CooldownCase{32, 4}, CooldownCase{0, -1}));

TEST_F(Chase, StandsStillAtGameSpeedZero) {
    SimpleEnemie& e = Spawn({3, 4}, 5);
    t.Frames(1);
    const Vec2 at = e.GetObject().Position();
    t.engine().Clock().SetSpeed(0);
    t.Frames(50);
    EXPECT_EQ(e.GetObject().Position(), at);
}

// The avatar is switched off at its death; whoever still runs heads for where it fell.
TEST_F(Chase, WalksToTheAvatarsLastPlaceOnceItIsSwitchedOff) {
    SimpleEnemie& e = Spawn({3, 0}, 5);
    t.Frames(1);
    Object& player = *t.Find("Player");
    player.SetPosition({-1, 2});
    player.SetActive(false);
    t.Frames(60);
    EXPECT_EQ(e.GetObject().Position(), Vec2(-1, 2));
}

struct KillCase {
    const char* name;
    float damage;  // on a life of 4
    bool dies;
    friend void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }
};

class Kills : public Chase, public ::testing::WithParamInterface<KillCase> {};

TEST_P(Kills, AHitThatLeavesNoLifeKills) {
    SimpleEnemie& e = Spawn({5, 0}, 0);
    e.life = 4;
    t.Frames(1);
    const ObjectRef enemy = e.GetObject().Handle();
    e.Hit(GetParam().damage);
    t.Frames(1);
    EXPECT_EQ(enemy.IsEmpty(), GetParam().dies);
}

INSTANTIATE_TEST_SUITE_P(Table, Kills,
                         ::testing::Values(KillCase{"some_life_left", 3.5f, false},
                                           KillCase{"exactly_none_left", 4, true},
                                           KillCase{"more_than_it_had", 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Chase, AHitFlashesRedShowsThePopUpAndAKillLeavesAPuddle) {
    SimpleEnemie& e = Spawn({5, 0}, 0);
    t.Frames(1);
    const ObjectRef enemy = e.GetObject().Handle();
    e.Hit(50);  // more than its life: the pop-up still shows 50
    EXPECT_EQ(e.GetObject().Find<Sprite>()->tint, (Color{1, 0, 0, 1}));
    const EffectStore& effects = t.scene().Effects();
    ASSERT_EQ(effects.Numbers().size(), 1u);
    EXPECT_NEAR(effects.Numbers()[0].at.y, 0.3f, 1e-5);
    EXPECT_EQ(effects.LookOf(effects.Numbers()[0].look).name, "DamagePopup");
    EXPECT_EQ(t.ShownNumbers(), std::vector<std::string>{}) << "it shows from its start, with the copies made now";
    t.Frames(1);
    EXPECT_EQ(t.ShownNumbers(), std::vector<std::string>{"50"});
    EXPECT_TRUE(enemy.IsEmpty()) << "removed at the end of the killing frame";
    EXPECT_EQ(t.scene().FindAllWithTag("Enemie").size(), 0u);
    int puddles = 0;
    t.scene().ForEachObject([&](Object& o) { puddles += o.Find<Sprite>() && o.Find<Sprite>()->image == "blood_puddle"; });
    EXPECT_EQ(puddles, 1);
    t.Frames(100);
    puddles = 0;
    t.scene().ForEachObject([&](Object& o) { puddles += o.Find<Sprite>() && o.Find<Sprite>()->image == "blood_puddle"; });
    EXPECT_EQ(puddles, 0) << "the puddle goes after 2 s";
}

TEST_F(Chase, TheRedFlashEndsAfterPointSixteenSeconds) {
    SimpleEnemie& e = Spawn({5, 0}, 0);
    e.life = 100;
    t.Frames(1);
    e.Hit(1);
    t.Frames(7);
    EXPECT_EQ(e.GetObject().Find<Sprite>()->tint, (Color{1, 0, 0, 1}));
    t.Frames(1);
    EXPECT_EQ(e.GetObject().Find<Sprite>()->tint, kWhite);
}

// The first flash to end turns the tint white: a second hit 0.1 s after the first shows red for
// only 0.06 s.
TEST_F(Chase, TheFirstFlashToEndCutsTheNextOneShort) {
    SimpleEnemie& e = Spawn({5, 0}, 0);
    e.life = 100;
    t.Frames(1);
    e.Hit(1);
    t.Frames(5);
    e.Hit(1);
    t.Frames(2);
    EXPECT_EQ(e.GetObject().Find<Sprite>()->tint, (Color{1, 0, 0, 1}));
    t.Frames(1);
    EXPECT_EQ(e.GetObject().Find<Sprite>()->tint, kWhite);
}

}  // namespace
}  // namespace ember::test
