// Picks a phone player means, never picks a thumb makes by accident: a touch begun before the
// offer opened never presses a card, wherever it moves or lifts; a card is picked by a press
// that starts on it and lifts on it, only once it has been on screen for 0.4 s of real time,
// which its veil shows; the joystick lets go when the offer opens and the mage stands after the
// pick until a new touch steers. The keys pick with the same moment.
#include <gtest/gtest.h>

#include "app/device_events.h"
#include "offer_scene.h"
#include "platform/public/objects/object.h"
#include "platform/public/widgets/button.h"
#include "platform/public/widgets/ui_image.h"
#include "platform/public/widgets/ui_rect.h"
#include "platform/routing/ui_router.h"
#include "player/joystick_movement.h"
#include "progression/upgrade_card.h"

namespace ember::test {
namespace {

class PickGuard : public ::testing::Test {
protected:
    // The plain kinds only: a pick here is about the hands, not about what it summons.
    PickGuard() {
        o.SetPicks({0, 0, 0, 0, 5, 4, 4, 4, 4});
        capped_ = o.Picks();
    }
    // Fingers go through the interface router at the next frame, as the device's do.
    void Finger(PointerPhase phase, Vec2 at, int finger = 1) {
        o.t.engine().Ui().Queue({phase, {at, finger}});
    }
    // The shown panel's keys, as the keyboard gives them between two frames.
    void Choose(int card) { PressChoice(o.t.engine(), card); }
    Vec2 SlotCentre(int slot) {
        const ScreenRect r =
            UiRect::Of(*o.t.Find("UpgradeCanvas/Panel/Cards/Slot" + std::to_string(slot + 1)))->Rect();
        return r.min + r.size * 0.5f;
    }
    Vec2 steering() { return o.t.Find("Canvas/Joystick")->Find<JoystickMovement>()->joystickVec; }
    // Real seconds of frames; the game is halted, interface time runs on.
    void Wait(float seconds) { o.t.Frames(int(seconds / 0.02f + 0.5f)); }
    int NewPicks() { return o.Picks() - capped_; }
    bool Picked() { return NewPicks() == 1 && !o.panel().ActiveSelf() && o.t.engine().Clock().Speed() == 1; }
    OfferScene o;
    int capped_ = 0;
    const Vec2 stick{270, 200};  // on the joystick's area, low on the screen
};

TEST_F(PickGuard, AThumbSteeringWhenTheOfferOpensPicksNothingWhereverItGoesAndTheMageStandsAfter) {
    Finger(PointerPhase::Down, stick);
    Finger(PointerPhase::Move, stick + Vec2(60, 0));
    o.t.Frames(1);
    ASSERT_EQ(steering(), Vec2(1, 0));
    o.LevelUp();
    o.t.Frames(1);
    EXPECT_EQ(steering(), Vec2()) << "the joystick lets go when the offer opens";
    Finger(PointerPhase::Move, SlotCentre(1));  // the thumb slides onto a card, on past the moment
    Wait(0.6f);
    EXPECT_FALSE(o.Shown(1)->Find<Button>()->pressed) << "a drag that began elsewhere does not press a card";
    EXPECT_EQ(steering(), Vec2()) << "nor steer";
    Finger(PointerPhase::Up, SlotCentre(1));
    o.t.Frames(2);
    EXPECT_EQ(NewPicks(), 0);
    EXPECT_TRUE(o.panel().ActiveSelf());

    Finger(PointerPhase::Down, SlotCentre(0), 2);  // a new press, on a ready card, picks
    Finger(PointerPhase::Up, SlotCentre(0), 2);
    o.t.Frames(1);
    EXPECT_TRUE(Picked());
    o.t.Frames(5);
    EXPECT_EQ(steering(), Vec2()) << "the mage stands after the pick";
    Finger(PointerPhase::Down, stick, 3);
    Finger(PointerPhase::Move, stick + Vec2(0, 50), 3);
    o.t.Frames(1);
    EXPECT_EQ(steering(), Vec2(0, 1)) << "until a new touch steers";
}

TEST_F(PickGuard, AThumbStillDownAfterThePickNoLongerSteers) {
    Finger(PointerPhase::Down, stick);
    Finger(PointerPhase::Move, stick + Vec2(60, 0));
    o.t.Frames(1);
    o.LevelUp();
    Wait(0.5f);
    Choose(2);
    ASSERT_TRUE(Picked());
    Finger(PointerPhase::Move, stick + Vec2(-60, 0));
    o.t.Frames(2);
    EXPECT_EQ(steering(), Vec2()) << "no stale steering from the finger of before the offer";
}

struct PressCase {
    const char* name;
    float pressAt;        // real seconds after the offer opened
    int pressed, lifted;  // the slots; −1 off every card
    bool picks;
    friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
};

class Presses : public PickGuard, public ::testing::WithParamInterface<PressCase> {};

TEST_P(Presses, OnlyAPressAndLiftOnOneReadyCardPicksIt) {
    const PressCase& c = GetParam();
    o.LevelUp();
    const UpgradeKind kind = o.ShownKind(c.pressed);
    Wait(c.pressAt);
    Finger(PointerPhase::Down, SlotCentre(c.pressed));
    o.t.Frames(1);
    Finger(PointerPhase::Move, c.lifted < 0 ? Vec2(10, 940) : SlotCentre(c.lifted));
    Wait(0.5f);  // lifted when every card is long ready
    Finger(PointerPhase::Up, c.lifted < 0 ? Vec2(10, 940) : SlotCentre(c.lifted));
    o.t.Frames(1);
    EXPECT_EQ(Picked(), c.picks);
    EXPECT_EQ(o.bs().Picks(kind), c.picks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Presses,
                         ::testing::Values(PressCase{"ready_card", 0.45f, 2, 2, true},
                                           PressCase{"pressed_before_it_was_ready", 0.2f, 2, 2, false},
                                           PressCase{"slid_onto_another_card", 0.45f, 0, 1, false},
                                           PressCase{"slid_off_every_card", 0.45f, 1, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickGuard, TheCardsShowTheMomentTheirVeilFadesAsTheyBecomeReady) {
    o.LevelUp();
    const UpgradeCard& card = *o.Shown(0)->Find<UpgradeCard>();
    const float veiled = card.veil->color.a;
    EXPECT_GT(veiled, 0.5f) << "drawn veiled in the very frame that opens the offer";
    EXPECT_FALSE(o.Shown(0)->Find<Button>()->interactable);
    Wait(0.2f);
    EXPECT_NEAR(card.veil->color.a, veiled / 2, veiled / 10);
    EXPECT_FALSE(o.Shown(0)->Find<Button>()->interactable);
    Wait(0.22f);
    EXPECT_EQ(card.veil->color.a, 0);
    EXPECT_TRUE(o.Shown(0)->Find<Button>()->interactable);
    o.us().Delete();
    o.t.engine().Clock().SetSpeed(1);
    o.LevelUp();
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FLOAT_EQ(o.Shown(slot)->Find<UpgradeCard>()->veil->color.a, veiled)
            << "each offer starts veiled";
        EXPECT_FALSE(o.Shown(slot)->Find<Button>()->interactable);
    }
}

// A finger on a card when a key picks: the next offer shows that very card there again, and the
// finger lifting over it is a touch of before that offer.
TEST_F(PickGuard, AFingerHeldOnACardThatAKeyClosedDoesNotPickFromTheNextOffer) {
    o.LevelUp();
    Wait(0.5f);
    const UpgradeKind held = o.ShownKind(1);
    Finger(PointerPhase::Down, SlotCentre(1));
    o.t.Frames(1);
    Choose(1);
    ASSERT_TRUE(Picked());
    std::array<int, kUpgradeKinds> picks = {5, 8, 4, 3, 5, 4, 4, 4, 4};
    picks[std::size_t(held)] = o.bs().Picks(held);  // the only kind left: in every slot
    o.SetPicks(picks);
    o.LevelUp();
    Wait(0.5f);
    ASSERT_EQ(o.ShownKind(1), held);
    Finger(PointerPhase::Up, SlotCentre(1));
    o.t.Frames(1);
    EXPECT_TRUE(o.panel().ActiveSelf());
    EXPECT_EQ(o.bs().Picks(held), picks[std::size_t(held)]);
}

struct KeyCase {
    const char* name;
    std::vector<void (*)(Engine&)> keys;  // pressed a frame apart, once the cards take presses
    int picksSlot;                        // −1: nothing picked
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

void One(Engine& e) { PressChoice(e, 1); }
void Three(Engine& e) { PressChoice(e, 3); }
void Four(Engine& e) { PressChoice(e, 4); }
void Up(Engine& e) { MoveFocus(e, -1); }
void Down(Engine& e) { MoveFocus(e, 1); }

class Keys : public PickGuard, public ::testing::WithParamInterface<KeyCase> {};

// The offer's keys are every panel's: the ring starts on the first card and goes round the ends.
TEST_P(Keys, ANumberOrTheArrowsAndEnterPickTheCardOfTheirSlot) {
    const KeyCase& c = GetParam();
    o.LevelUp();
    Wait(0.45f);
    const UpgradeKind kind = c.picksSlot < 0 ? UpgradeKind::maxHealth : o.ShownKind(c.picksSlot);
    for (void (*key)(Engine&) : c.keys) {
        key(o.t.engine());
        o.t.Frames(1);
    }
    EXPECT_EQ(Picked(), c.picksSlot >= 0);
    EXPECT_EQ(o.bs().Picks(kind), c.picksSlot >= 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Keys,
    ::testing::Values(KeyCase{"one", {One}, 0}, KeyCase{"three", {Three}, 2}, KeyCase{"four", {Four}, -1},
                      KeyCase{"enter_takes_the_first", {PressFocused}, 0},
                      KeyCase{"down_then_enter", {Down, PressFocused}, 1},
                      KeyCase{"down_past_the_last_comes_round", {Down, Down, Down, PressFocused}, 0},
                      KeyCase{"up_from_the_first_comes_round", {Up, PressFocused}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Before the moment no card is pressable: no key presses one, and the ring shows on none; then it
// comes up on the first card.
TEST_F(PickGuard, KeysCountOnlyOnceTheCardsTakePressesWhenTheRingComesUp) {
    o.LevelUp();
    Wait(0.2f);
    Choose(2);
    Down(o.t.engine());
    PressFocused(o.t.engine());
    o.t.Frames(1);
    EXPECT_EQ(NewPicks(), 0) << "0.2 s after the offer opened";
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(o.Shown(slot)->Find<Button>()->focused);
    Wait(0.22f);
    EXPECT_TRUE(o.Shown(0)->Find<Button>()->focused);
    EXPECT_FALSE(o.Shown(1)->Find<Button>()->focused);
    const UpgradeKind first = o.ShownKind(0);
    PressFocused(o.t.engine());
    EXPECT_TRUE(Picked());
    EXPECT_EQ(o.bs().Picks(first), 1);
}

}  // namespace
}  // namespace ember::test
