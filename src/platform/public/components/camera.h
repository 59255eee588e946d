// The world camera: follows its target; screen-shake impulses offset it for a moment.
#pragma once

#include <string>
#include <vector>

#include "platform/public/components/camera_view.h"
#include "platform/public/engine/random.h"
#include "platform/public/objects/component.h"
#include "platform/public/time/game_clock.h"

namespace ember {

class Camera : public Component {
    EMBER_COMPONENT(Camera)
    ObjectRef target;         // followed every frame; none: the camera stays where it is
    float viewShortSide = 11; // world units across the screen's shorter side
    Color background{0.08f, 0.12f, 0.08f, 1};
    std::string groundTile;   // a sprite repeated under everything across the view; empty: none

    // Shakes the view by up to `strength` world units, fading out over `duration` seconds of
    // `clock` (interface time: a shake that plays while the game is halted).
    void AddShake(float strength, float duration, TimeScale clock = TimeScale::Game);
    Vec2 ShakeOffset() const { return offset_; }
    // The shake the view shows: the camera's own, or none when the player switched it off.
    Vec2 ShownShake() const;
    // Where the view is centred this frame: the camera's position plus the shown shake.
    Vec2 ViewCentre() const;
    // What it shows on the current screen this frame, shake included: the drawing's view, and
    // the way between screen pixels and the world for whatever stands at the edge of the view.
    CameraView View() const;

    void Update() override;

private:
    struct Shaking {
        float strength;
        float duration;
        float age;
        TimeScale clock;
    };
    std::vector<Shaking> shakes_;
    Vec2 offset_;
    Random jitter_{11};
};

// One screen-shake action, wired into a `Shake` component's event: Play() shakes `camera`.
class ShakeImpulse : public Component {
    EMBER_COMPONENT(ShakeImpulse)
    Ref<Camera> camera;
    float strength = 0.15f;  // world units
    float duration = 0.2f;   // seconds of `clock`
    TimeScale clock = TimeScale::Game;

    void Play();
};

}  // namespace ember
