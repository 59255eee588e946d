// Moves the avatar at full speed in the joystick's direction: velocity, facing, the wand on the
// facing side, the running animation and the footsteps. Steering left is handled in the physics
// step, the other directions in the frame step; both write the same velocity.
#pragma once

#include "platform/public/components/animator.h"
#include "platform/public/components/body.h"
#include "platform/public/objects/component.h"
#include "player/joystick_movement.h"

namespace ember {

class PlayerMovement : public Component {
    EMBER_COMPONENT(PlayerMovement)
    Ref<JoystickMovement> joystickMovement;
    float playerSpeed = 0;  // world units per second; the speed upgrade raises it

private:
    Ref<Body> rb;           // the avatar's own body and controller, fetched at set-up
    Ref<Animator> anim;

public:
    ObjectRef grafico;      // draws the avatar; its sprite flips to face left
    ObjectRef wand;         // shown while facing right
    ObjectRef wand2;        // shown while facing left
    ObjectRef walkaudio;    // footsteps: on exactly while the avatar is moved

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    Routine test();  // diagnostic: "c", 2 s, "a", 1 s, "b"

private:
    void SetVelocity(Vec2 v);
};

}  // namespace ember
