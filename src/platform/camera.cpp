/*
 * Follows the target and sums the running shakes into one random offset each frame; View reports
 * that offset apart from the centre, while ViewCentre adds the two.
 */
#include "platform/camera.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace ember {

EMBER_REFLECT(Camera) {
    type.Field("target", &Camera::target)
        .Field("viewShortSide", &Camera::viewShortSide)
        .Field("background", &Camera::background)
        .Field("groundTile", &Camera::groundTile)
        .State("shakeOffset", &Camera::offset_);
}

EMBER_REFLECT(ShakeImpulse) {
    type.Field("camera", &ShakeImpulse::camera)
        .Field("strength", &ShakeImpulse::strength)
        .Field("duration", &ShakeImpulse::duration)
        .Method("Play", &ShakeImpulse::Play);
}

void Camera::AddShake(float strength, float duration) {
    // Update divides by the duration, so a shake without one is dropped here.
    if (duration > 0) shakes_.push_back({strength, duration, 0});
}

Vec2 Camera::ViewCentre() const { return GetObject().Position() + offset_; }

CameraView Camera::View() const {
    CameraView view;
    view.viewport = GetScene().GetEngine().ScreenSize();
    view.centre = GetObject().Position();
    view.shake = offset_;
    view.shortSide = viewShortSide;
    return view;
}

void Camera::Update() {
    // With no target the object stays where it was put.
    if (Object* t = target.Get()) GetObject().SetPosition(t->Position());
    const float dt = FrameTime();
    float amount = 0;
    for (Shaking& s : shakes_) {
        s.age += dt;
        // The strength fades in a straight line: a shake of strength 8 lasting 0.5 s adds 4 at age
        // 0.25 and nothing from 0.5 on.
        const float left = 1 - s.age / s.duration;
        if (left > 0) amount += s.strength * left;
    }
    std::erase_if(shakes_, [](const Shaking& s) { return s.age >= s.duration; });
    std::uniform_real_distribution<float> d(-1, 1);
    // Drawn anew each frame, with either axis up to `amount` both ways.
    offset_ = amount > 0 ? Vec2(d(jitter_), d(jitter_)) * amount : Vec2();
}

void ShakeImpulse::Play() { camera->AddShake(strength, duration); }

}  // namespace ember
