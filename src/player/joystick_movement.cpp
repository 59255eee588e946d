/*
 * Turns a finger's press, drag and release into a direction in `joystickVec`, and moves the two
 * pieces of the stick to match. PointerDown sets the centre that Drag measures from, so it has to
 * come first; PointerUp clears the direction and sends both pieces home.
 */
#include "player/joystick_movement.h"

#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/widgets/ui_rect.h"

namespace ember {

EMBER_REFLECT(JoystickMovement) {
    type.Field("joystick", &JoystickMovement::joystick)
        .Field("joystickBG", &JoystickMovement::joystickBG)
        .Field("joystickVec", &JoystickMovement::joystickVec)
        .State("joystickTouchPos", &JoystickMovement::joystickTouchPos)
        .State("joystickOriginalPos", &JoystickMovement::joystickOriginalPos)
        .Field("joystickRadius", &JoystickMovement::joystickRadius)
        .Method("PointerDown", &JoystickMovement::PointerDown)
        .Method("Drag", &JoystickMovement::Drag)
        .Method("PointerUp", &JoystickMovement::PointerUp);
}

void JoystickMovement::Start() {
    joystickOriginalPos = joystickBG->Position();
    // The home is also kept as a local position, from which PointerUp works out the screen
    // position afresh.
    homeInLayout_ = joystickBG->LocalPosition();
    const UiRect* rect = UiRect::Of(*joystickBG);
    // A quarter of the background's height: 200 pixels give a reach of 50. Without a UiRect the
    // reach is 0 and the knob stays at the touch point, though the direction still works.
    joystickRadius = (rect ? rect->ScreenSize().y : 0) * 0.25f;
}

void JoystickMovement::PointerDown() {
    const Vec2 pointer = GetEngine().GetInput().PointerPosition();
    joystick->SetPosition(pointer);
    joystickBG->SetPosition(pointer);
    joystickTouchPos = pointer;
}

void JoystickMovement::Drag(const PointerEvent& baseEventData) {
    const Vec2 p = baseEventData.position;
    const Vec2 d = p - joystickTouchPos;
    const float m = d.Length();
    // Only the direction is kept: a drag of (30, 40) has length 50 and gives (0.6, 0.8). The
    // threshold avoids dividing by zero.
    joystickVec = m > 0.00001f ? d / m : Vec2();
    fingerVec_ = joystickVec;
    const float dist = Distance(p, joystickTouchPos);
    // The knob follows the finger up to the radius: with 50, a drag of 80 leaves it 50 from the
    // centre.
    joystick->SetPosition(joystickTouchPos + joystickVec * (dist < joystickRadius ? dist : joystickRadius));
}

void JoystickMovement::PointerUp() {
    joystickVec = {};
    fingerVec_ = {};
    joystickBG->SetLocalPosition(homeInLayout_);
    joystickOriginalPos = joystickBG->Position();
    joystick->SetPosition(joystickOriginalPos);
    joystickBG->SetPosition(joystickOriginalPos);
}

}  // namespace ember
