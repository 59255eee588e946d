// The floating joystick: wherever a finger lands on its touch area the disc and the knob jump
// there; dragging gives one steering direction, a unit vector, however far the knob is pulled;
// lifting the finger sends both home (the home of the screen as it is now, turned round or not).
#pragma once

#include "platform/public/data/call_arg.h"
#include "platform/public/objects/component.h"

namespace ember {

class JoystickMovement : public Component {
    EMBER_COMPONENT(JoystickMovement)
    ObjectRef joystick;       // the knob
    ObjectRef joystickBG;     // the background disc; its rectangle's height sets the radius
    Vec2 joystickVec;         // a unit vector, or (0, 0) when not steering

private:
    Vec2 joystickTouchPos;     // pointer position of the last press, screen pixels
    Vec2 joystickOriginalPos;  // the disc's home, read at set-up

public:
    float joystickRadius = 0;  // how far the knob may leave the touch point; computed at set-up

    void Start() override;
    void PointerDown();
    void Drag(const PointerEvent& baseEventData);
    void PointerUp();
    // Where the finger steers: its last drag's direction while it is down, (0, 0) once lifted.
    // Keys that steered over it give the steering back to it when they are let go.
    Vec2 FingerDirection() const { return fingerVec_; }

private:
    // The disc's home as the layout places it (its local position at set-up): a phone turned
    // round after set-up moves the home, and a release sends the joystick to where it rests now.
    Vec2 homeInLayout_;
    Vec2 fingerVec_;
};

}  // namespace ember
