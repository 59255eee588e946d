// Experience and levels: the bar, the level check at the frame step (a threshold exactly met,
// the surplus lost, two level-ups in one frame over a zero threshold, level 41 and "Max Level"),
// what a level-up sets off, and the kill sequence that hands out a kill's experience.
#include <gtest/gtest.h>

#include "enemies/simple_enemie.h"
#include "offer_scene.h"
#include "platform/public/components/camera.h"
#include "platform/public/components/particle_effect.h"
#include "platform/public/objects/object.h"
#include "platform/public/widgets/label.h"
#include "platform/public/widgets/slider.h"
#include "player/shoot.h"

namespace ember::test {
namespace {

class Levels : public ::testing::Test {
protected:
    PowerUpScript& l() { return o.levels(); }
    const Slider& bar() { return *o.t.Find("XpCanvas/XpBar")->Find<Slider>(); }
    const std::string& label() { return o.t.Find("XpCanvas/XpBar/Level")->Find<Label>()->text; }
    void Pick() {
        o.us().Delete();
        o.t.engine().Clock().SetSpeed(1);
    }
    OfferScene o;
};

TEST_F(Levels, TheBarStartsEmptyAgainstTheFirstThreshold) {
    EXPECT_EQ(l().currentlvl, 1);
    EXPECT_EQ(l().currentxp, 0);
    EXPECT_EQ(bar().MaxValue(), l().lvl2Xp);
    EXPECT_EQ(bar().Value(), 0);
    EXPECT_EQ(label(), "Level 1") << "the scene data's first text";
}

TEST_F(Levels, ExperienceShowsAtOnceAndRaisesTheLevelAtTheNextFrameWhenTheThresholdIsMet) {
    const float need = l().lvl2Xp;  // the bar's range, from the scene data
    l().getXp(4);
    l().getXp(need - 4.5f);  // kills between two frames add up
    EXPECT_EQ(bar().Value(), need - 0.5f);
    o.t.Frames(1);
    EXPECT_EQ(l().currentlvl, 1) << "half a point short";
    l().getXp(0.5f);
    EXPECT_EQ(l().currentlvl, 1) << "getXp leaves the check to the frame step";
    o.t.Frames(1);
    EXPECT_EQ(l().currentlvl, 2) << "exactly the threshold";
    EXPECT_EQ(l().currentxp, 0);
    EXPECT_EQ(bar().Value(), 0);
    EXPECT_EQ(bar().MaxValue(), l().lvl3xp);
    EXPECT_EQ(label(), "Level 2");
    EXPECT_TRUE(o.panel().ActiveSelf());
    EXPECT_EQ(o.t.engine().Clock().Speed(), 0);
}

TEST_F(Levels, ExperienceAboveTheThresholdIsLost) {
    l().lvl2Xp = 10;
    l().lvl3xp = 14;
    l().getXp(30);  // more than both thresholds together
    o.t.Frames(1);
    Pick();
    o.t.Frames(1);
    EXPECT_EQ(l().currentlvl, 2);
    EXPECT_EQ(l().currentxp, 0);
}

// Each level-up draws its offer: the two offers are open at once, and one pick closes both.
TEST_F(Levels, AZeroThresholdMakesTheNextLevelUpFollowInTheSameFrame) {
    l().lvl2Xp = 10;
    l().lvl3xp = 0;
    const ParticleEffect& sparks = *o.t.Find("Player/LevelUpSparks")->Find<ParticleEffect>();
    l().getXp(10);
    o.t.Frames(1);
    EXPECT_EQ(l().currentlvl, 3);
    EXPECT_EQ(label(), "Level 3");
    EXPECT_EQ(bar().MaxValue(), l().lvl4xp);
    EXPECT_EQ(sparks.Alive(), 2 * sparks.count) << "two level-ups, two bursts";
    EXPECT_GE(o.CardsOn(), 3);
}

TEST_F(Levels, LevelFortyOneThenMaxLevelAfterAnotherLastThreshold) {
    l().currentlvl = 40;
    l().getXp(l().lvl41xp);
    o.t.Frames(1);
    EXPECT_EQ(l().currentlvl, 41);
    EXPECT_EQ(label(), "Level 41");
    EXPECT_EQ(bar().MaxValue(), l().lvl41xp);
    Pick();
    l().getXp(l().lvl41xp - 1);
    o.t.Frames(1);
    EXPECT_EQ(label(), "Level 41");
    l().getXp(1);
    o.t.Frames(1);
    EXPECT_EQ(label(), "Max Level");
    EXPECT_EQ(l().currentlvl, 41) << "no level past 41";
    EXPECT_FALSE(o.panel().ActiveSelf()) << "and no offer";
    l().getXp(500);
    o.t.Frames(1);
    EXPECT_EQ(l().currentxp, l().lvl41xp + 500) << "experience grows on without a cap";
    EXPECT_EQ(bar().Value(), bar().MaxValue()) << "the bar stays full";
    EXPECT_EQ(label(), "Max Level");
}

// The halted game does not hold them back: they run on interface time.
TEST_F(Levels, ALevelUpBurstsAndShakesUnderTheHaltedOffer) {
    const ParticleEffect& ring = *o.t.Find("Player/LevelUpRing")->Find<ParticleEffect>();
    const Camera& camera = *o.t.Find("Camera")->Find<Camera>();
    o.LevelUp();
    ASSERT_EQ(o.t.engine().Clock().Speed(), 0);
    EXPECT_EQ(ring.Alive(), ring.count);
    const Vec2 born = ring.Particles()[0].position;
    o.t.Frames(2);  // the shake's own step turns the request into a shake, the camera's plays it
    EXPECT_NE(camera.ShakeOffset(), Vec2()) << "the shake requested at the level-up";
    EXPECT_NE(ring.Particles()[0].position, born);
    o.t.Frames(40);
    EXPECT_EQ(ring.Alive(), 0);
    EXPECT_EQ(camera.ShakeOffset(), Vec2());
}

class Kills : public Levels {
protected:
    SimpleEnemie& Spawn(float xp) {
        const ObjectRef e = o.t.scene().Instantiate(o.t.scene().FindTemplate("Zombie"), {4, 0});
        SimpleEnemie& enemy = *e->Find<SimpleEnemie>();
        enemy.xp = xp;
        enemy.life = 5;
        enemy.speed = 0;
        o.t.Frames(1);
        return enemy;
    }
    int Puddles() {
        int n = 0;
        o.t.scene().ForEachObject([&](Object& obj) {
            const Sprite* s = obj.Find<Sprite>();
            n += s && s->image == "blood_puddle";
        });
        return n;
    }
    Shoot& weapon() { return *o.t.Find("Player/Weapon")->Find<Shoot>(); }
};

TEST_F(Kills, ALethalHitGivesOneChargePointTheExperienceAndAPuddle) {
    SimpleEnemie& e = Spawn(3);
    EXPECT_EQ(e.pUp.Get(), &l()) << "looked up by the tag \"PowerUp\"";
    e.Hit(2);
    EXPECT_EQ(l().currentxp, 0) << "a hit that leaves life gives nothing";
    e.Hit(3);
    EXPECT_EQ(weapon().current, 1);
    EXPECT_EQ(l().currentxp, 3);
    EXPECT_EQ(bar().Value(), 3);
    EXPECT_EQ(Puddles(), 1);
}

TEST_F(Kills, AHitAgainInTheSameFrameCountsTheKillAgain) {
    SimpleEnemie& e = Spawn(3);
    const ObjectRef enemy = e.GetObject().Handle();
    e.Hit(10);
    e.Hit(1);  // before the removal at the end of the frame
    EXPECT_EQ(weapon().current, 2);
    EXPECT_EQ(l().currentxp, 6);
    EXPECT_EQ(Puddles(), 2);
    o.t.Frames(1);
    EXPECT_TRUE(enemy.IsEmpty());
}

}  // namespace
}  // namespace ember::test
