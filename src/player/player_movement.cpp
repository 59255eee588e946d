/*
 * Reads the joystick's steering value and turns it into velocity, facing, wand, animation and
 * footsteps. Update handles vertical and rightward steering and the stop, FixedUpdate the leftward
 * part. Nothing is passed between the two steps: each reads the steering value afresh.
 */
#include "player/player_movement.h"

#include "platform/public/components/sprite.h"
#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(PlayerMovement) {
    type.Field("joystickMovement", &PlayerMovement::joystickMovement)
        .Field("playerSpeed", &PlayerMovement::playerSpeed)
        .State("rb", &PlayerMovement::rb)
        .State("anim", &PlayerMovement::anim)
        .Field("grafico", &PlayerMovement::grafico)
        .Field("wand", &PlayerMovement::wand)
        .Field("wand2", &PlayerMovement::wand2)
        .Field("walkaudio", &PlayerMovement::walkaudio)
        .Routine("test", &PlayerMovement::test);
}

void PlayerMovement::Start() {
    rb = GetObject().GetComponent<Body>();
    anim = GetObject().GetComponent<Animator>();
    StartRoutine("test");
}

void PlayerMovement::SetVelocity(Vec2 v) { rb->SetVelocity(v * playerSpeed); }

void PlayerMovement::Update() {
    const Vec2 v = joystickMovement->joystickVec;
    // Facing and wand are left alone here, so steering straight up or down keeps the side shown
    // last.
    if (v.y < 0 || v.y > 0) {
        SetVelocity(v);
        anim->SetFloat("Run", 1);
        walkaudio->SetActive(true);
    }
    // Not an else: (0.6, -0.8) passes both tests, writes the same velocity twice and also turns
    // the avatar right.
    if (v.x > 0) {
        grafico->GetComponent<Sprite>()->flipX = false;
        SetVelocity(v);
        wand->SetActive(true);
        wand2->SetActive(false);
        anim->SetFloat("Run", 1);
        walkaudio->SetActive(true);
    }
    // Both parts must be zero; at (-1, 0) no branch of Update acts and the movement is left to
    // FixedUpdate.
    if (v.x == 0 && v.y == 0) {
        rb->SetVelocity({0, 0});
        anim->SetFloat("Run", 0);
        walkaudio->SetActive(false);
    }
}

void PlayerMovement::FixedUpdate() {
    const Vec2 v = joystickMovement->joystickVec;
    if (v.x < 0) {
        grafico->GetComponent<Sprite>()->flipX = true;
        SetVelocity(v);
        anim->SetFloat("Run", 1);
        wand->SetActive(false);
        wand2->SetActive(true);
        walkaudio->SetActive(true);
    }
}

Routine PlayerMovement::test() {
    Log("c");
    co_await Wait(2);
    Log("a");
    co_await Wait(1);
    Log("b");
}

}  // namespace ember
