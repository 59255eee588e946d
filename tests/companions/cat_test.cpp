// The cat: its strike timer, the hit box chosen 0.1 s into the pounce, the first hit and the
// delayed second one, which does nothing to an enemy dead or gone by then; its sounds.
#include <gtest/gtest.h>

#include <cmath>

#include "companion_field.h"
#include "companions/cat.h"
#include "companions/cat_damager.h"
#include "player/shoot.h"

namespace ember::test {
namespace {

class CatTest : public CompanionField, public ::testing::Test {
protected:
    // A cat standing still at the origin that never arrives anywhere and keeps quiet.
    Cat& Summon(float maxtimer = 0.51f) {
        Cat& cat = SpawnCompanion<Cat>("Cat", {0, 0});
        cat.Maxtimer = maxtimer;
        t.Frames(1);
        cat.speed = 0;
        cat.range = 0;
        cat.atimer = 1000;
        return cat;
    }
    CatDamager& Box(Cat& c, bool left) { return *(left ? c.attackColI : c.attackColD)->Find<CatDamager>(); }
    // The frames, from now, in which a pounce starts.
    std::vector<int> PounceFrames(Cat& cat, int frames) {
        std::vector<int> at;
        for (int i = 1; i <= frames; ++i) {
            const float before = cat.timer;
            t.Frames(1);
            if (cat.timer > before) at.push_back(i);
        }
        return at;
    }
    int PopUps() {
        return static_cast<int>(t.scene().Effects().Numbers().size());
    }
};

// Locked from the start on a waypoint within reach: the first pounce waits out Maxtimer (0.51 s:
// the 26th frame counted from the set-up frame's), then one every 26 frames while the lock is
// renewed.
TEST_F(CatTest, PouncesNoSoonerThanItsTimerAllowsAndAtOnceWhenItHasRunOut) {
    Cat& cat = Summon();
    std::vector<int> at;
    for (int i = 1; i <= 60; ++i) {
        cat.WPisEnemie = true;
        cat.wayPoint = {0.3f, 0};
        const float before = cat.timer;
        t.Frames(1);
        if (cat.timer > before) at.push_back(i);
    }
    EXPECT_EQ(at, (std::vector<int>{25, 51})) << "frames after the set-up frame";

    cat.WPisEnemie = false;
    t.Frames(40);  // its timer runs out while it roams
    EXPECT_LT(cat.timer, 0);
    cat.WPisEnemie = true;
    EXPECT_EQ(PounceFrames(cat, 1), std::vector<int>{1}) << "the first frame near a locked enemy";
    EXPECT_EQ(cat.anim->state, "CatAttack");
}

TEST_F(CatTest, TheBoxIsChosenByTheFacingPointOneSecondsIntoThePounce) {
    Cat& cat = Summon(0);
    cat.WPisEnemie = true;
    cat.wayPoint = {0.3f, 0};
    t.Frames(1);  // the pounce, facing right
    cat.Maxtimer = 1000;
    cat.WPisEnemie = false;
    cat.wayPoint = {-3, 0};  // it turns left within the 0.1 s
    bool right = false;
    bool left = false;
    for (int i = 0; i < 10; ++i) {
        t.Frames(1);
        right = right || cat.attackColD->ActiveSelf();
        left = left || cat.attackColI->ActiveSelf();
    }
    EXPECT_TRUE(left);
    EXPECT_FALSE(right);
    t.Frames(13);
    EXPECT_FALSE(cat.WPisEnemie);
    EXPECT_EQ(cat.anim->state, "CatRun") << "0.37 s after the pounce";
}

// An enemy inside the right-hand box when it opens: `damage` at once, then `secondDamage`
// `waitToSndDamage` seconds later.
TEST_F(CatTest, TheFirstHitAtOnceTheSecondLater) {
    Cat& cat = Summon();
    cat.Arange = 0;  // the box opens by hand only
    cat.damage = 3;
    CatDamager& box = Box(cat, false);
    box.secondDamage = 2;
    box.waitToSndDamage = 0.2f;
    SimpleEnemie& enemy = Enemy({0.5f, 0}, 20);
    t.Frames(1);
    cat.attackColD->SetActive(true);
    t.Frames(1);
    cat.attackColD->SetActive(false);
    EXPECT_EQ(enemy.life, 17);
    EXPECT_EQ(box.cool->GetObject().Handle(), enemy.GetObject().Handle());
    EXPECT_FALSE(box.canAttack);
    t.Frames(9);
    EXPECT_EQ(enemy.life, 17);
    t.Frames(1);
    EXPECT_EQ(enemy.life, 15) << "run by name although the box is off";
}

struct GoneCase {
    const char* name;
    float firstDamage;     // on a life of 5
    bool killedOtherwise;  // the enemy's life taken to 0 in the frame of the second hit
    friend void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }
};

class SecondHitOnGone : public CatTest, public ::testing::WithParamInterface<GoneCase> {};

// Removed, or dead in the very frame of the second hit and still in the scene till its end: no
// second hit, no second kill, no report.
TEST_P(SecondHitOnGone, DoesNothing) {
    Cat& cat = Summon();
    cat.Arange = 0;
    cat.damage = GetParam().firstDamage;
    CatDamager& box = Box(cat, false);
    box.waitToSndDamage = 0.2f;
    box.secondDamage = 1;
    SimpleEnemie& enemy = Enemy({0.5f, 0}, 5);
    t.Frames(1);
    Shoot& weapon = *t.Find("Player/Weapon")->Find<Shoot>();
    cat.attackColD->SetActive(true);
    t.Frames(1);
    cat.attackColD->SetActive(false);
    t.Frames(9);
    if (GetParam().killedOtherwise) enemy.life = 0;
    const int charge = weapon.current;
    const int popUps = PopUps();
    t.Frames(1);
    EXPECT_EQ(weapon.current, charge) << "no kill counted again";
    EXPECT_EQ(PopUps(), popUps) << "no second pop-up";
    EXPECT_EQ(Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondHitOnGone,
                         ::testing::Values(GoneCase{"killed_by_the_first_hit", 5, false},
                                           GoneCase{"dead_but_not_yet_removed", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatTest, TheUnusedRoutineLogsAroundTheSecondHit) {
    Cat& cat = Summon();
    CatDamager& box = Box(cat, true);
    box.waitToSndDamage = 0.1f;
    box.secondDamage = 4;
    SimpleEnemie& enemy = Enemy({5, 5}, 10);
    cat.attackColI->SetActive(true);  // far from the enemy: a routine runs on a box that is on
    t.Frames(1);
    box.cool = enemy.GetObject().GetComponent<Collider>();
    t.Log();
    box.StartRoutine("WaitToAttack");
    EXPECT_EQ(t.Log(), std::vector<std::string>{"a"});
    t.Frames(5);
    EXPECT_EQ(enemy.life, 6);
    EXPECT_EQ(t.Log(), std::vector<std::string>{"b"});
}

// A sound at once when atimer is 0, each copy gone after 2 s, and the next one 9 to 15 whole
// seconds later.
TEST_F(CatTest, ItsSoundsComeEveryNineToFifteenWholeSeconds) {
    Cat& cat = Summon();
    cat.atimer = 0;
    t.Frames(1);
    const int sounds =
        CountSound("cat_meow_1") + CountSound("cat_meow_2") + CountSound("cat_purr") + CountSound("cat_hiss");
    EXPECT_EQ(sounds, 1);
    EXPECT_GE(cat.n, 1);
    EXPECT_LE(cat.n, 4);
    for (int i = 0; i < 40; ++i) {
        cat.atimer = 0;
        t.Frames(1);
        EXPECT_EQ(cat.atimer, std::floor(cat.atimer));
        EXPECT_GE(cat.atimer, 9);
        EXPECT_LE(cat.atimer, 15);
    }
    t.Frames(100);
    EXPECT_EQ(
        CountSound("cat_meow_1") + CountSound("cat_meow_2") + CountSound("cat_purr") + CountSound("cat_hiss"),
        0);
}

}  // namespace
}  // namespace ember::test
