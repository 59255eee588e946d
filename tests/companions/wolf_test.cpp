// The wolf: an attack every `maxTime` seconds, its timeline (0 the howl and the moon, 1.4 s
// running again, 1.9 s the shake and the boom, 2.1 s the moon gone), the moon staying where the
// player stood with the wolf's damage of then.
#include <gtest/gtest.h>

#include "companion_field.h"
#include "companions/wolf.h"
#include "enemies/enemie_damager.h"

namespace ember::test {
namespace {

class WolfTest : public CompanionField, public ::testing::Test {
protected:
    Wolf& Summon(float maxTime) {
        Wolf& wolf = SpawnCompanion<Wolf>("Wolf", {1, 1});
        wolf.maxTime = maxTime;
        t.Frames(1);
        return wolf;
    }
    std::vector<Object*> Moons() {
        std::vector<Object*> moons;
        t.scene().ForEachObject([&](Object& o) {
            if (o.Find<EnemieDamager>()) moons.push_back(&o);
        });
        return moons;
    }
    bool Shaking() { return t.Find("Shakes/Strong")->Find<Shake>()->start; }
    // Frames until the wolf's moon is placed; how many it took.
    int UntilAttack(int most) {
        for (int i = 1; i <= most; ++i) {
            t.Frames(1);
            if (!Moons().empty()) return i;
        }
        return -1;
    }
};

TEST_F(WolfTest, TheFirstAttackComesMaxTimeAfterItsSetUp) {
    Summon(0.51f);  // 26 frames counted from the set-up frame's
    EXPECT_EQ(UntilAttack(40), 25);
}

// The frames of 0.02 s after the attack's at which each step of the timeline is first seen.
TEST_F(WolfTest, OneAttacksTimeline) {
    Wolf& wolf = Summon(0.11f);
    ASSERT_GT(UntilAttack(10), 0);
    wolf.timer = 1000;  // this one attack only
    EXPECT_EQ(wolf.anim->state, "WolfAttack");
    EXPECT_EQ(CountSound("wolf_howl"), 1);
    EXPECT_FALSE(Shaking());
    const ObjectRef impact = Moons()[0]->FindChild("Impact")->Handle();
    struct Seen {
        int running = 0, shake = 0, boom = 0, landed = 0, moonGone = 0, boomGone = 0, howlGone = 0;
    } seen;
    for (int frame = 1; frame <= 420; ++frame) {
        t.Frames(1);
        auto first = [&](int& at, bool now) {
            if (now && at == 0) at = frame;
        };
        first(seen.running, wolf.anim->state == "WolfRun");
        first(seen.shake, Shaking());
        first(seen.boom, CountSound("moon_boom") == 1);
        first(seen.landed, impact && impact->ActiveSelf());
        first(seen.moonGone, Moons().empty());
        first(seen.boomGone, seen.boom && CountSound("moon_boom") == 0);
        first(seen.howlGone, CountSound("wolf_howl") == 0);
    }
    EXPECT_EQ(seen.running, 70);  // 1.4 s
    EXPECT_EQ(seen.shake, 95);    // 1.9 s
    EXPECT_EQ(seen.boom, 95);
    EXPECT_EQ(seen.landed, 95) << "the moon's look lands with the boom";
    EXPECT_EQ(seen.moonGone, 105);  // 2.1 s
    EXPECT_EQ(seen.boomGone, 245);  // 4.9 s
    EXPECT_EQ(seen.howlGone, 400);  // 8 s
    EXPECT_EQ(Errors(), 0);
}

// The player runs off and the wolf's damage rises; the moon stays where the player stood at the
// howl, with the damage of then, counted to the wolf.
TEST_F(WolfTest, TheMoonStaysWhereThePlayerStood) {
    Wolf& wolf = Summon(0.11f);
    wolf.damage = 10;
    player().SetPosition({-3, 2});
    ASSERT_GT(UntilAttack(10), 0);
    wolf.timer = 1000;
    wolf.damage = 50;
    player().SetPosition({4, 4});
    t.Frames(60);
    ASSERT_EQ(Moons().size(), 1u);
    const Object& moon = *Moons()[0];
    EXPECT_EQ(moon.Position(), Vec2(-3, 2));
    EXPECT_EQ(moon.Find<EnemieDamager>()->damage, 10);
    EXPECT_EQ(moon.Find<EnemieDamager>()->source, HitSource::Wolf);
}

// An enemy that walks in is hit once, however long it stays.
TEST_F(WolfTest, TheMoonHitsEachEnemyThatEntersOnce) {
    Wolf& wolf = Summon(0.11f);
    wolf.damage = 6;
    ASSERT_GT(UntilAttack(10), 0);
    wolf.timer = 1000;
    SimpleEnemie& enemy = Enemy({9, 0}, 20);
    t.Frames(2);
    enemy.GetObject().SetPosition({1, 0});
    t.Frames(60);
    EXPECT_EQ(enemy.life, 14);
}

TEST_F(WolfTest, AMaxTimeAtOrBelowZeroAttacksEveryFrame) {
    Summon(0);
    t.Frames(5);
    EXPECT_EQ(Moons().size(), 6u) << "from the set-up frame's on";
}

TEST_F(WolfTest, AtGameSpeedZeroNothingOfTheAttackAdvances) {
    Wolf& wolf = Summon(0.11f);
    ASSERT_GT(UntilAttack(10), 0);
    wolf.timer = 1000;
    t.Frames(60);
    t.engine().Clock().SetSpeed(0);
    t.Frames(200);
    EXPECT_EQ(wolf.anim->state, "WolfAttack");
    EXPECT_EQ(Moons().size(), 1u);
    EXPECT_FALSE(Shaking());
    t.engine().Clock().SetSpeed(1);
    t.Frames(10);
    EXPECT_EQ(wolf.anim->state, "WolfRun");
}

}  // namespace
}  // namespace ember::test
