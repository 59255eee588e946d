// The arrow volleys: the side drawn 3 s ahead of each arrow with its warning shown meanwhile,
// the arrow placed from where the player stands when it comes, turned to its side; the mover
// that carries an arrow and the flash at its launch.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/public/components/body.h"
#include "player/player_life.h"
#include "support/level_parts.h"
#include "support/test_scene.h"
#include "waves/arrow_generator.h"
#include "waves/m_over.h"

namespace ember::test {
namespace {

// The templates have names of one letter and the scene's objects longer ones, which is how
// Arrows() tells them apart. All the warnings start hidden, and timeToPass makes a cycle of 5 s.
const char* kVolleys = R"({"objects": [
  {"name": "Player", "position": [3, -2]},
  {"name": "Arrows", "components": {"ArrowGenerator": {"player": "Player",
    "ArrowR": "R", "ArrowL": "L", "ArrowU": "U", "ArrowD": "D",
    "alertr": "AlertR", "alertl": "AlertL", "alertu": "AlertU", "alertd": "AlertD", "timeToPass": 5}}},
  {"name": "AlertR", "active": false}, {"name": "AlertL", "active": false},
  {"name": "AlertU", "active": false}, {"name": "AlertD", "active": false}],
  "templates": {"R": {}, "L": {}, "U": {}, "D": {}}})";

// What each side shows and sends: its warning, its arrow's template, place and turn.
struct SideCase {
    const char* warning;
    const char* arrow;
    Vec2 offset;
    float rotation;
};
// In the order of the generator's n, which counts from 1, so a row is found at n - 1. An arrow is
// named for where it flies and its warning for where it comes from: with n = 1 and the player at
// (4, -2), AlertL shows and R appears at (-7, -2).
const SideCase kSides[] = {{"AlertL", "R", {-11, 0}, -90},
                           {"AlertR", "L", {11, 0}, 90},
                           {"AlertD", "U", {0, -7}, 0},
                           {"AlertU", "D", {0, 7}, 180}};

class Volleys : public ::testing::Test {
protected:
    Volleys() : t(kVolleys) {
        t.Frames(1);
        gen = t.Find("Arrows")->Find<ArrowGenerator>();
    }
    // Runs to `seconds` of game time after the generator's first frame.
    void RunTo(double seconds) {
        while (t.engine().Clock().Time() < start + seconds - 1e-4) t.Frames(1);
    }
    // Lists the warnings that are on, so comparing it with a single name also proves that the
    // other three are off.
    std::vector<std::string> Shown() {
        std::vector<std::string> on;
        for (const char* w : {"AlertL", "AlertR", "AlertD", "AlertU"})
            if (t.Find(w)->ActiveSelf()) on.push_back(w);
        return on;
    }
    // Arrows stay for good here, as their templates are empty: the count is the number loosed so
    // far. The test takes the last one as the newest, which relies on new roots being added at the
    // end.
    std::vector<Object*> Arrows() {
        std::vector<Object*> found;
        for (Object* o : t.scene().Roots())
            if (o->Name().size() == 1) found.push_back(o);
        return found;
    }
    TestScene t;
    ArrowGenerator* gen = nullptr;
    // Must stay declared after t, whose clock it reads. It is set before the constructor's body
    // runs, so RunTo counts from the clock as it stood before the first frame.
    double start = t.engine().Clock().Time();
};

TEST_F(Volleys, EachCycleWarnsOnItsSideForThreeSecondsThenLoosesItsArrowFromWhereThePlayerIsThen) {
    std::set<int> sides;
    Object& player = *t.Find("Player");
    // Each event is checked 0.05 s before and after its moment, two and a half frames. In cycle 2,
    // which begins at 10 s, the warning is due at 12 s and the arrow at 15 s.
    for (int cycle = 0; cycle < 30; ++cycle) {
        const double at = 5.0 * cycle;
        RunTo(at + 1.95);
        EXPECT_TRUE(Shown().empty()) << "cycle " << cycle << ": nothing shows before its last 3 s";
        RunTo(at + 2.05);
        // Asserted, not expected, because n picks the row of kSides just below and a value outside
        // 1 to 4 would read past the table.
        ASSERT_GE(gen->n, 1);
        ASSERT_LE(gen->n, 4);
        const SideCase& side = kSides[gen->n - 1];
        sides.insert(gen->n);
        EXPECT_EQ(Shown(), std::vector<std::string>{side.warning}) << "cycle " << cycle;
        // The player moves after the warning: the arrow aims at where it is when the arrow comes.
        player.SetPosition({float(cycle), -float(cycle) / 2});
        RunTo(at + 4.95);
        EXPECT_EQ(Shown(), std::vector<std::string>{side.warning});
        EXPECT_EQ(Arrows().size(), std::size_t(cycle));
        RunTo(at + 5.05);
        EXPECT_TRUE(Shown().empty()) << "its warning goes with the arrow";
        ASSERT_EQ(Arrows().size(), std::size_t(cycle + 1));
        const Object& arrow = *Arrows().back();
        EXPECT_EQ(arrow.Name(), side.arrow);
        // Exact equality holds because the positions are whole numbers and halves, which a float
        // keeps exactly: in cycle 7 the player is at (7, -3.5), and a left-hand arrow at (-4,
        // -3.5).
        EXPECT_EQ(arrow.Position(), player.Position() + side.offset);
        EXPECT_EQ(arrow.Rotation(), side.rotation);
    }
    // If the four sides are equally likely, the chance that 30 draws miss one of them is about 4 x
    // 0.75^30, under 0.1%.
    EXPECT_EQ(sides.size(), 4u) << "every side comes up, each drawn afresh";
}

TEST_F(Volleys, ASideThatNamesNoneLoosesNoArrowAndTheNextCycleStillComes) {
    RunTo(2.05);
    const std::vector<std::string> shown = Shown();
    // Changed after the draw at 2 s and before the launch at 5 s, so the launch finds a number
    // that names no side. The next cycle draws n again at 7 s, and its arrow is the single one
    // found at 10.05 s.
    gen->n = 0;
    RunTo(5.05);
    EXPECT_TRUE(Arrows().empty());
    EXPECT_EQ(Shown(), shown) << "the warning that goes off is the one n names then: none";
    RunTo(10.05);
    EXPECT_EQ(Arrows().size(), 1u);
}

// The level's own arrows and mage: an arrow crosses the mage's row or column through the middle
// of its area, so that a step across its line takes the mage out of its way as soon one way as
// the other. Its area reaches 0.32 + 0.3 from the line: a step of 0.5 is still hit, 0.75 is missed.
TEST(LevelArrows, AStepAcrossTheLineDodgesAsFarEitherWay) {
    const std::string kLevelArrows =
        LevelParts(R"("reports": [["PlayerHit", "Player"]])",
                   R"("level/avatar.json", "level/weapon.json", "level/arrows.json", "level/interface.json",
                      "shared/settings.json", "level/music.json")");
    for (const SideCase& side : kSides) {
        const Vec2 across = side.offset.x != 0 ? Vec2(0, 1) : Vec2(1, 0);
        for (float step : {0.5f, -0.5f, 0.75f, -0.75f}) {
            TestScene t(kLevelArrows);
            t.Frames(1);
            Object& mage = *t.Find("Player");
            PlayerLife& life = *mage.Find<PlayerLife>();
            const float before = life.life;
            const std::string arrow = std::string("Arrow") + side.arrow;
            // Loosed at the mage's place as it stood; the mage has stepped across since.
            t.scene().Instantiate(t.scene().FindTemplate(arrow), side.offset, side.rotation);
            mage.SetPosition(across * step);
            t.Frames(100);
            const bool hit = std::fabs(step) < 0.62f;
            EXPECT_EQ(life.life, hit ? before - 8 : before) << arrow << ", the mage stepped " << step << " across";
        }
    }
}

const char* kMovers = R"({"objects": [],
  "templates": {
    "Mover": {"components": {"Body": {"kind": "kinematic"}, "MOver": {"velocity": [2, -1], "rb": "."}}},
    "Flashing": {"children": [{"name": "Launch", "components": {"ExplodeAtDestroy": {"explosion": "Flash"}}}]},
    "Flash": {}}})";

TEST(MOver, KeepsItsVelocityWhateverPushedItAndGoesTenSecondsAfterItsCopy) {
    TestScene t(kMovers);
    t.Frames(1);
    // Held by an ObjectRef, which reads as empty once the object is gone; a plain pointer could
    // not be asked after that.
    const ObjectRef mover = t.scene().Instantiate(t.scene().FindTemplate("Mover"), {0, 0});
    t.Frames(1);
    Body& body = *mover->Find<Body>();
    EXPECT_EQ(body.Velocity(), Vec2(2, -1));
    body.SetVelocity({0, 30});
    t.Frames(1);
    EXPECT_EQ(body.Velocity(), Vec2(2, -1)) << "set again at the next frame";
    t.Frames(495);  // 9.94 s since the copy
    EXPECT_FALSE(mover.IsEmpty());
    // At 2 units a second a frame covers 0.04 units, so the tolerance leaves room for a frame or
    // two without travel along x, such as one spent on the sideways push.
    EXPECT_NEAR(mover->Position().x, 2 * 9.9f, 0.1f);
    // Now 501 frames since the copy, 10.02 s, just past its ten seconds.
    t.Frames(4);
    EXPECT_TRUE(mover.IsEmpty());
}

TEST(ExplodeAtDestroy, ItsObjectAndItsExplosionAtItsPlaceGoATenthOfASecondAfterTheCopy) {
    TestScene t(kMovers);
    t.Frames(1);
    const ObjectRef root = t.scene().Instantiate(t.scene().FindTemplate("Flashing"), {3, 4});
    t.Frames(1);
    // This pointer is good only while the flash lives, so the later checks look it up by name
    // again.
    Object* flash = t.Find("Flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->Position(), Vec2(3, 4));
    EXPECT_NE(root->FindChild("Launch"), nullptr);
    t.Frames(4);  // 0.08 s since the copy
    EXPECT_NE(t.Find("Flash"), nullptr);
    t.Frames(2);
    EXPECT_EQ(t.Find("Flash"), nullptr);
    EXPECT_EQ(root->FindChild("Launch"), nullptr);
    EXPECT_FALSE(root.IsEmpty()) << "only the object that carries it goes";
}

}  // namespace
}  // namespace ember::test
