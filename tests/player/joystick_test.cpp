// The floating joystick and the avatar's movement under it; the keyboard movers.
#include <gtest/gtest.h>

#include "platform/public/components/body.h"
#include "platform/public/components/sprite.h"
#include "platform/public/data/field_codec.h"
#include "platform/routing/ui_router.h"
#include "player/comp_mov.h"
#include "player/joystick_movement.h"
#include "player/player_movement.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

// The level's avatar and interface, without its enemies or music.
class Avatar : public ::testing::Test {
protected:
    // Music/Z is declared inline because the included level files leave out level/music.json. The
    // single frame runs before each test body; by then joystickRadius, 0 by declaration, is
    // expected to hold its worked-out value.
    Avatar() : t(R"({"layers": {"names": ["Default", "Player", "Weapon", "Fireball"]},
                     "include": ["level/avatar.json", "level/weapon.json", "level/interface.json", "shared/settings.json"],
                     "objects": [{"name": "Music", "children": [{"name": "Z", "components": {
                         "AudioSource": {}, "fadeAudio": {"source": "Music/Z"}}}]}]})") {
        t.Frames(1);
    }
    // Dispatches at once, so a test can check knob, disc and joystickVec without stepping a frame.
    // The finger is always number 0, which makes successive Down, Move and Up calls one gesture.
    void Finger(PointerPhase phase, float x, float y) {
        t.engine().Ui().Queue({phase, {{x, y}, 0}});
        t.engine().Ui().Dispatch(t.scene(), t.engine().GetInput());
    }
    JoystickMovement& stick() { return *t.Find("Canvas/Joystick")->Find<JoystickMovement>(); }
    Vec2 Knob() { return t.Find("Canvas/Joystick/Knob")->Position(); }
    Vec2 Disc() { return t.Find("Canvas/Joystick/Background")->Position(); }
    TestScene t;
};

TEST_F(Avatar, APressMovesDiscAndKnobUnderTheFingerAndLeavesTheAvatarStanding) {
    EXPECT_FLOAT_EQ(stick().joystickRadius, 47.5f) << "a quarter of the 190-pixel disc's height";
    Finger(PointerPhase::Down, 100, 150);
    EXPECT_EQ(Knob(), Vec2(100, 150));
    EXPECT_EQ(Disc(), Vec2(100, 150));
    // The finger stays down without moving, so holding it for several frames must not build up any
    // steering.
    t.Frames(5);
    EXPECT_EQ(stick().joystickVec, Vec2());
    EXPECT_EQ(t.Find("Player")->Position(), Vec2());
}

struct DragCase {
    Vec2 to;         // from a press at (100, 150)
    Vec2 vec;        // the steering value
    Vec2 knob;       // where the knob sits
    // GoogleTest finds this by argument-dependent lookup and uses it to name the failing case by
    // its drag target.
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << "drag to " << FormatVec2(c.to); }
};

class Drags : public Avatar, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drags, GiveAUnitDirectionAndKeepTheKnobWithinTheRadius) {
    Finger(PointerPhase::Down, 100, 150);
    Finger(PointerPhase::Move, GetParam().to.x, GetParam().to.y);
    EXPECT_NEAR(stick().joystickVec.x, GetParam().vec.x, 1e-5);
    EXPECT_NEAR(stick().joystickVec.y, GetParam().vec.y, 1e-5);
    EXPECT_NEAR(Knob().x, GetParam().knob.x, 1e-3);
    EXPECT_NEAR(Knob().y, GetParam().knob.y, 1e-3);
    EXPECT_EQ(Disc(), Vec2(100, 150)) << "the disc stays at the touch point";
}

// The first drag is (24, 32), 40 pixels long and inside the 47.5 radius, so the direction is
// (24/40, 32/40) and the knob stays under the finger. The second is 300 pixels long, so the knob
// stops at 100 + 47.5. In the last, 100.000001f rounds to exactly 100 as a float, so the drag has
// no length and must give a zero direction, not a division by zero.
INSTANTIATE_TEST_SUITE_P(Table, Drags,
                         ::testing::Values(DragCase{{124, 182}, {0.6f, 0.8f}, {124, 182}},      // under the finger
                                           DragCase{{400, 150}, {1, 0}, {147.5f, 150}},         // far: on the rim
                                           DragCase{{100, 102.5f}, {0, -1}, {100, 102.5f}},     // exactly the radius
                                           DragCase{{100.000001f, 150}, {0, 0}, {100, 150}}));  // back on the point

TEST_F(Avatar, TheAvatarRunsAtFullSpeedFacesItsWayAndStopsOnRelease) {
    Finger(PointerPhase::Down, 100, 150);
    // Only 10 of the 47.5 pixels, yet full speed is expected, because the steering value is a unit
    // direction and not a measure of the pull.
    Finger(PointerPhase::Move, 90, 150);  // a short pull to the left
    t.Frames(50);
    EXPECT_NEAR(t.Find("Player")->Position().x, -3.0f, 0.01f) << "playerSpeed 3 for one second";
    EXPECT_TRUE(t.Find("Player/Graphic")->Find<Sprite>()->flipX);
    EXPECT_TRUE(t.Find("Player/WandLeft")->ActiveSelf());
    EXPECT_FALSE(t.Find("Player/WandRight")->ActiveSelf());
    EXPECT_TRUE(t.Find("Player/Footsteps")->ActiveSelf());
    // Measured from the press at (100, 150) this is (0, 100), a direction with no sideways part to
    // choose a facing from.
    Finger(PointerPhase::Move, 100, 250);  // straight up keeps the facing
    t.Frames(10);
    EXPECT_TRUE(t.Find("Player/Graphic")->Find<Sprite>()->flipX);
    Finger(PointerPhase::Up, 100, 250);
    EXPECT_EQ(Knob(), Vec2(270, 122)) << "both go home";
    EXPECT_EQ(Disc(), Vec2(270, 122));
    // Two frames let the stop reach the body before the position is sampled; after that it must
    // not change at all.
    t.Frames(2);
    const Vec2 stopped = t.Find("Player")->Position();
    t.Frames(10);
    EXPECT_EQ(t.Find("Player")->Position(), stopped);
    EXPECT_FALSE(t.Find("Player/Footsteps")->ActiveSelf());
    EXPECT_EQ(t.Find("Player")->Find<Animator>()->GetFloat("Run"), 0);
}

TEST_F(Avatar, AReleaseAfterThePhoneTurnedRoundSendsTheJoystickToItsNewHome) {
    t.engine().SetScreenSize({960, 540});
    t.Frames(1);
    EXPECT_EQ(Disc(), Vec2(190, 122)) << "the layout rests the joystick under the left thumb";
    Finger(PointerPhase::Down, 600, 150);
    Finger(PointerPhase::Move, 650, 150);
    Finger(PointerPhase::Up, 650, 150);
    // A home remembered from the upright screen would give (270, 122) here.
    EXPECT_EQ(Disc(), Vec2(190, 122));
    EXPECT_EQ(Knob(), Vec2(190, 122));
}

TEST_F(Avatar, ArrowKeysSteerLikeTheJoystick) {
    t.engine().GetInput().SetAxis("Horizontal", 1);
    t.engine().GetInput().SetAxis("Vertical", 1);
    // One frame to read the keys, then 50 steps of 0.02 s at speed 3 make 3 units, about 2.12
    // along each axis. The 0.1 tolerance is wider than one step of 0.06.
    t.Frames(51);
    const Vec2 p = t.Find("Player")->Position();
    EXPECT_NEAR(p.Length(), 3.0f, 0.1f) << "a diagonal is as fast as a straight line";
    EXPECT_NEAR(p.x, p.y, 1e-4);
    t.engine().GetInput().SetAxis("Horizontal", 0);
    t.engine().GetInput().SetAxis("Vertical", 0);
    t.Frames(2);
    EXPECT_EQ(stick().joystickVec, Vec2());
}

// Keys held over a finger on the joystick take over; letting them go stops only what they
// started: the finger's direction comes back, and a finger lifted meanwhile leaves the mage still.
TEST_F(Avatar, ReleasedKeysGiveTheSteeringBackToAFingerStillOnTheJoystick) {
    Input& input = t.engine().GetInput();
    Finger(PointerPhase::Down, 270, 200);
    // Sets the finger's direction to (1, 0), the value the later checks expect back.
    Finger(PointerPhase::Move, 370, 200);
    t.Frames(1);
    input.SetAxis("Vertical", 1);
    t.Frames(2);
    // Exactly the keys' direction: the finger's (1, 0) is replaced, not added to it.
    EXPECT_EQ(stick().joystickVec, Vec2(0, 1)) << "the keys steer";
    input.SetAxis("Vertical", 0);
    t.Frames(2);
    // No finger event has arrived since the Move, so the direction has to come from what that drag
    // left behind.
    EXPECT_EQ(stick().joystickVec, Vec2(1, 0)) << "the finger, still down, steers again";
    EXPECT_GT(t.Find("Player")->Find<Body>()->Velocity().x, 0);

    input.SetAxis("Horizontal", -1);
    t.Frames(1);
    // The lift comes while the keys steer, so it must be noted even though it is not what drives
    // the avatar. Otherwise the old (1, 0) would return once the key is let go.
    Finger(PointerPhase::Up, 370, 200);
    t.Frames(1);
    input.SetAxis("Horizontal", 0);
    t.Frames(2);
    EXPECT_EQ(stick().joystickVec, Vec2()) << "the finger was lifted under the keys";
}

TEST(compMov, MovesItsBodyByTheRawAxesSoADiagonalIsFaster) {
    TestScene t(R"({"objects": [{"name": "Box", "components": {
        "Body": {"kind": "kinematic"}, "compMov": {"rb": "Box"}}}]})");
    t.engine().GetInput().SetAxis("Horizontal", 1);
    t.engine().GetInput().SetAxis("Vertical", 1);
    t.Frames(51);  // the first frame reads the keys; 50 physics steps follow
    // At the default moveSpeed of 5, 50 steps of 0.02 s give 5 units on each axis. The tolerance
    // allows for one step of 0.1 more or less.
    EXPECT_NEAR(t.Find("Box")->Position().x, 5, 0.11f);
    // Both axes at full speed add up to about 7.07 units, where the avatar's diagonal is held to
    // the length of a straight run.
    EXPECT_NEAR(t.Find("Box")->Position().Length(), 5 * std::sqrt(2.0f), 0.15f);
}

}  // namespace
}  // namespace ember::test
