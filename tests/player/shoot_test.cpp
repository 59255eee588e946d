// The auto-aim weapon and its fireballs: their fields in their order, the cool-down, a launch
// speed that grows with the target's distance, the charge that kills fill and the charged shot
// spends, and a fireball's last tenth of a second in which it hits whatever enemy it meets.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "enemies/simple_enemie.h"
#include "platform/public/components/body.h"
#include "platform/public/components/collider.h"
#include "player/bullet.h"
#include "player/shoot.h"
#include "support/declared_fields.h"
#include "support/level_parts.h"
#include "support/probe.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Weapon, DeclaredFields,
    ::testing::Values(
        DeclaredType{"Shoot",
                     {{"Enemie", "none"}, {"bullet", {}}, {"bbullet", {}}, {"Shootpoint", "none"},
                      {"Force", "0"}, {"Direction", "(0, 0)"}, {"Range", "0"}, {"FireRate", "0"},
                      {"damage", "0"}, {"bdamage", "0"}, {"nextTimeToFire", "0"}, {"fireblla1", {}},
                      {"fireblla2", {}}, {"fireblla3", {}}, {"n", "0"}, {"max", "0"}, {"current", "0"},
                      {"isCharged", "false"}, {"hbScript", "none"}}},
        DeclaredType{"Bullet",
                     {{"damage", "0"}, {"gps", {}}, {"ts", "none"}, {"bs", "none"},
                      {"isCharged", "false"}, {"n", "0"}, {"fireblla1", {}}, {"fireblla2", {}},
                      {"fireblla3", {}}}}));

// The weapon at the origin with a 6-unit range, 2 shots a second, 4 damage, Force 50; the
// shakes count what they are asked for into probes.
const char* kRange = R"({"layers": {"names": ["Default", "Enemy", "Weapon", "Fireball"],
                                     "reports": [["Weapon", "Enemy"], ["Fireball", "Enemy"]]},
  "tags": ["Player", "shoot", "tss", "bss", "Enemie", "PowerUp"],
  "objects": [{"name": "Player", "tag": "Player", "position": [0, -50]},
    {"name": "Levels", "tag": "PowerUp", "components": {"Slider": {}, "PowerUpScript": {"slider": ".", "lvl2Xp": 1000, "cnt": "Clock"}}},
    {"name": "Clock", "components": {"Label": {}, "Contador": {"textoTiempo": "Clock"}}},
    {"name": "Weapon", "tag": "shoot", "components": {
      "CircleCollider": {"layer": "Weapon", "trigger": true, "radius": 6},
      "Shoot": {"bullet": "Ball", "bbullet": "BigBall", "Shootpoint": "./Point", "Force": 50, "FireRate": 2,
                "damage": 4, "fireblla1": "Cast", "fireblla2": "Cast", "fireblla3": "Cast", "max": 3,
                "hbScript": "Charge"}},
     "children": [{"name": "Point"}]},
    {"name": "Charge", "components": {"Slider": {"maxValue": 3}, "UiImage": {},
                                      "healthbarscript": {"slider": ".", "fill": "."}}},
    {"name": "Light", "tag": "tss", "components": {"Probe": {},
      "Shake": {"shock": [{"target": "Light", "call": "Probe.Count"}]}}},
    {"name": "Strong", "tag": "bss", "components": {"Probe": {},
      "Shake": {"shock": [{"target": "Strong", "call": "Probe.Count"}]}}}],
  "templates": {
    "Ball": {"components": {"Body": {"mass": 1}, "CircleCollider": {"layer": "Fireball", "trigger": true, "radius": 0.2},
      "Bullet": {"gps": "Sparks", "fireblla1": "Boom", "fireblla2": "Boom", "fireblla3": "Boom"},
      "AutoDestroyer": {"timpo": 1}}},
    "BigBall": {"components": {"Body": {"mass": 1}, "CircleCollider": {"layer": "Fireball", "trigger": true, "radius": 0.3},
      "Bullet": {"isCharged": true, "gps": "Sparks", "fireblla1": "Boom", "fireblla2": "Boom", "fireblla3": "Boom"}}},
    "Sparks": {"components": {"ParticleEffect": {"count": 5}}},
    "Cast": {}, "Boom": {},
    "Foe": {"tag": "Enemie", "components": {"SimpleEnemie": {"life": 100, "dmgTxt": "Pop", "bloodPuddle": "Puddle"},
      "CircleCollider": {"layer": "Enemy", "trigger": true, "radius": 0.3}, "Sprite": {"image": "zombie"}}},
    "Rock": {"components": {"CircleCollider": {"layer": "Enemy", "trigger": true, "radius": 0.3}}},
    "Pop": {"components": {"Label": {}}},
    "Puddle": {}}})";

class Weapon : public ::testing::Test {
protected:
    Weapon() : t(kRange) { t.Frames(1); }
    Shoot& shoot() { return *t.Find("Weapon")->Find<Shoot>(); }
    ObjectRef Put(const char* what, Vec2 at) {
        return t.scene().Instantiate(t.scene().FindTemplate(what), at);
    }
    SimpleEnemie& Foe(Vec2 at, float life = 100) {
        SimpleEnemie& e = *Put("Foe", at)->Find<SimpleEnemie>();
        e.life = life;
        return e;
    }
    std::vector<Object*> Fireballs() {
        std::vector<Object*> all;
        t.scene().ForEachObject([&](Object& o) {
            if (o.Find<Bullet>()) all.push_back(&o);
        });
        return all;
    }
    int Effects(const std::string& name) { return static_cast<int>(t.scene().Effects().Count(name)); }
    // Steps frames and notes the frame in which each new fireball first shows.
    std::vector<int> ShotFrames(int frames) {
        std::vector<int> at;
        for (int i = 1; i <= frames; ++i) {
            t.Frames(1);
            for (Object* o : Fireballs())
                if (seen_.insert(o->Handle().Id().index * 4096ull + o->Handle().Id().generation).second) at.push_back(i);
        }
        return at;
    }
    TestScene t;

private:
    std::set<unsigned long long> seen_;
};

TEST_F(Weapon, FiresAtOnceWhenReadyThenOncePerHalfSecondAndNotAtAllWhenHalted) {
    t.Frames(200);  // idle far longer than its cool-down
    Foe({3, 0});
    const std::vector<int> shots = ShotFrames(151);
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots[0], 1) << "in the first physics step with the enemy in range";
    ASSERT_EQ(shots.size(), 6u);
    // Half a second is 25 steps; the game time must pass the cool-down's end, not just reach it.
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 25) << "shot " << i;
        EXPECT_LE(shots[i] - shots[i - 1], 26) << "shot " << i;
    }
    t.engine().Clock().SetSpeed(0);
    EXPECT_TRUE(ShotFrames(100).empty());
}

struct LaunchCase {
    const char* name;
    Vec2 target;
    friend void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }
};

class Launch : public Weapon, public ::testing::WithParamInterface<LaunchCase> {};

// One physics step of Force × (target − weapon) on a mass of 1: the velocity is that times 0.02.
TEST_P(Launch, SpeedGrowsWithTheTargetsDistance) {
    Foe(GetParam().target);
    ShotFrames(2);
    ASSERT_EQ(Fireballs().size(), 1u);
    t.Frames(1);
    const Vec2 v = Fireballs()[0]->Find<Body>()->Velocity();
    EXPECT_NEAR(v.x, 50 * GetParam().target.x * 0.02f, 1e-4);
    EXPECT_NEAR(v.y, 50 * GetParam().target.y * 0.02f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, Launch,
                         ::testing::Values(LaunchCase{"near", {2, 0}}, LaunchCase{"twice_as_far", {4, 0}},
                                           LaunchCase{"up_and_left", {-3, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both enemies enter in the same step, the far one made first and so reported first: the
// weapon shoots at it, not at the near one, and the later report does not change its target.
TEST_F(Weapon, ShootsTheFirstEnemyReportedNotTheNearest) {
    const ObjectRef far = Foe({0, 5}).GetObject().Handle();
    Foe({2, 0});
    ShotFrames(2);
    ASSERT_EQ(Fireballs().size(), 1u);
    t.Frames(1);
    const Vec2 v = Fireballs()[0]->Find<Body>()->Velocity();
    EXPECT_NEAR(v.x, 0, 1e-4);
    EXPECT_NEAR(v.y, 50 * 5 * 0.02f, 1e-4);
    EXPECT_EQ(shoot().Enemie, far);
}

TEST_F(Weapon, AFullChargeArmsOneChargedShotWithHalfAgainTheDamage) {
    shoot().current = 3;
    t.Frames(1);
    EXPECT_TRUE(shoot().isCharged);
    EXPECT_EQ(shoot().current, 0);
    shoot().current = 3;  // filled again before the shot: still one charged shot
    t.Frames(1);
    EXPECT_EQ(t.Find("Charge")->Find<Slider>()->Value(), 0) << "the gauge shows the restarted count";

    shoot().damage = 6;  // the damage of the moment of the shot counts
    Foe({3, 0});
    ShotFrames(2);
    ASSERT_EQ(Fireballs().size(), 1u);
    Bullet& charged = *Fireballs()[0]->Find<Bullet>();
    EXPECT_TRUE(charged.isCharged);
    EXPECT_EQ(charged.damage, 9);
    EXPECT_EQ(shoot().bdamage, 9);
    EXPECT_FALSE(shoot().isCharged);

    ASSERT_EQ(ShotFrames(25).size(), 1u);
    int normal = 0;
    for (Object* o : Fireballs())
        if (o->Find<Bullet>() != &charged) normal += o->Find<Bullet>()->damage == 6 && !o->Find<Bullet>()->isCharged;
    EXPECT_EQ(normal, 1) << "then a normal shot";
    EXPECT_EQ(Effects("Cast"), 2) << "each shot plays a firing sound";
    for (Object* foe : t.scene().FindAllWithTag("Enemie")) t.scene().Remove(*foe);
    t.Frames(101);
    EXPECT_EQ(Effects("Cast"), 0) << "firing sounds go after 2 s";
}

TEST_F(Weapon, EachKillAddsOneToTheCharge) {
    Foe({2, 0}, 4);
    Foe({-2, 0}, 4);
    t.Frames(100);
    EXPECT_EQ(shoot().current, 2);
    EXPECT_TRUE(t.scene().FindAllWithTag("Enemie").empty());
}

// The level's own mage, wand and enemies, each enemy standing where it was put: the first
// fireball leaves the wand's tip on a line through the middle of the enemy's area, whatever the
// kind (their areas sit from 0.25 to 0.7 above their feet) and on whichever side of the mage.
TEST(LevelWand, AimsItsFireballThroughTheMiddleOfTheEnemyFromEverySide) {
    const std::string kLevelWand = LevelParts(R"("reports": [["Weapon", "Enemy"], ["Fireball", "Enemy"]])",
                                              R"("level/avatar.json", "level/weapon.json", "level/progression.json",
                                                 "level/interface.json", "shared/settings.json", "level/upgrades.json",
                                                 "level/enemies.json", "level/companions.json", "level/music.json")");
    for (const char* kind : {"TinyZombie", "Skeleton", "MagmaBrute"}) {
        for (Vec2 at : {Vec2(4, 0), Vec2(-4, 0), Vec2(0, 4), Vec2(0, -4), Vec2(3, 3), Vec2(-2, -5)}) {
            TestScene t(kLevelWand);
            t.Frames(1);
            const ObjectRef enemy = t.scene().Instantiate(t.scene().FindTemplate(kind), at);
            enemy->Find<SimpleEnemie>()->speed = 0;
            const Vec2 middle = enemy->Find<CircleCollider>()->offset + at;
            const Object* ball = nullptr;
            for (int frame = 0; frame < 10 && !ball; ++frame) {
                t.Frames(1);
                t.scene().ForEachObject([&](Object& o) {
                    if (o.Find<Bullet>()) ball = &o;
                });
            }
            ASSERT_NE(ball, nullptr) << kind << " at " << at.x << ", " << at.y;
            t.Frames(1);  // its push acts in its first physics step
            const Vec2 v = ball->Find<Body>()->Velocity();
            const Vec2 way = v / v.Length();
            const Vec2 off = middle - ball->Position();
            EXPECT_NEAR(way.x * off.y - way.y * off.x, 0, 0.01f) << kind << " at " << at.x << ", " << at.y;
            EXPECT_GT(way.x * off.x + way.y * off.y, 0) << "ahead of it";
        }
    }
}

// Fireballs released by hand, the weapon too far off to see anything.
class Fireball : public Weapon {
protected:
    Fireball() { t.Find("Weapon")->SetPosition({100, 100}); }
    ObjectRef Throw(const char* kind, Vec2 velocity, float damage) {
        const ObjectRef ball = Put(kind, {0, 0});
        ball->Find<Body>()->velocity = velocity;
        ball->Find<Bullet>()->damage = damage;
        return ball;
    }
    int Shakes(const char* which) { return t.Find(which)->Find<Probe>()->counter; }
};

// At 10 units a second the ball passes the rock, meets the first enemy at about 0.05 s, the
// second 0.06 s later, and is gone 0.1 s after the first impact, before the third.
TEST_F(Fireball, HitsEveryEnemyItMeetsInTheTenthOfASecondAfterItsFirstImpact) {
    const Object& rock = *Put("Rock", {0.5f, 0});
    SimpleEnemie& first = Foe({1, 0});
    SimpleEnemie& second = Foe({1.6f, 0});
    SimpleEnemie& third = Foe({3, 0});
    const ObjectRef ball = Throw("Ball", {10, 0}, 4);
    t.Frames(30);
    EXPECT_TRUE(ball.IsEmpty());
    EXPECT_FALSE(rock.Handle().IsEmpty()) << "flown through";
    EXPECT_EQ(first.life, 96);
    EXPECT_EQ(second.life, 96);
    EXPECT_EQ(third.life, 100);
    EXPECT_EQ(Shakes("Light"), 2) << "a light shake per impact";
    EXPECT_EQ(Shakes("Strong"), 0);
    EXPECT_EQ(Effects("Sparks"), 2);
    EXPECT_EQ(Effects("Boom"), 2);
    t.Frames(100);
    EXPECT_EQ(Effects("Boom"), 0) << "impact sounds go after 2 s";
}

TEST_F(Fireball, GoesATenthOfASecondAfterItsFirstImpact) {
    Foe({1, 0});
    const ObjectRef ball = Throw("Ball", {1, 0}, 1);  // meets the enemy at about 0.5 s, and stays in it
    int frames = 0;
    const SimpleEnemie& foe = *t.scene().FindAllWithTag("Enemie")[0]->Find<SimpleEnemie>();
    while (foe.life == 100 && frames < 200) t.Frames(1), ++frames;
    ASSERT_LT(frames, 200);
    t.Frames(4);
    EXPECT_FALSE(ball.IsEmpty());
    t.Frames(2);
    EXPECT_TRUE(ball.IsEmpty());
}

TEST_F(Fireball, AChargedOneBurstsOverFiveAndAHalfUnitsHittingEachEnemyOnce) {
    SimpleEnemie& touched = Foe({0.8f, 0});
    SimpleEnemie& near = Foe({3, 3});
    SimpleEnemie& below = Foe({0, -5});
    SimpleEnemie& outside = Foe({7, 0});
    const ObjectRef ball = Throw("BigBall", {1, 0}, 9);
    int frames = 0;
    while (touched.life == 100 && frames < 50) t.Frames(1), ++frames;
    ASSERT_LT(frames, 50);
    EXPECT_EQ(ball->Find<CircleCollider>()->radius, 5.5f);
    t.Frames(10);
    EXPECT_EQ(touched.life, 91);
    EXPECT_EQ(near.life, 91);
    EXPECT_EQ(below.life, 91);
    EXPECT_EQ(outside.life, 100);
    EXPECT_GE(Shakes("Strong"), 1);
    EXPECT_EQ(Shakes("Light"), 0);
}

TEST_F(Fireball, OneThatMeetsNobodyBurnsOut) {
    const ObjectRef ball = Throw("Ball", {0, 5}, 1);
    t.Frames(49);
    EXPECT_FALSE(ball.IsEmpty());
    t.Frames(3);
    EXPECT_TRUE(ball.IsEmpty());
}

}  // namespace
}  // namespace ember::test
