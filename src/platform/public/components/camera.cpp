#include "platform/public/components/camera.h"

#include <cmath>

#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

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
        .Field("clock", &ShakeImpulse::clock)
        .Method("Play", &ShakeImpulse::Play);
}

void Camera::AddShake(float strength, float duration, TimeScale clock) {
    if (duration > 0) shakes_.push_back({strength, duration, 0, clock});
}

// The shake runs whatever the player's preference, so that the run is the same run with it on
// or off (a kept run resumes either way); only the view leaves it out.
Vec2 Camera::ShownShake() const {
    return GetScene().GetEngine().Prefs().IsOn(Preference::ScreenShake) ? offset_ : Vec2();
}

Vec2 Camera::ViewCentre() const { return GetObject().Position() + ShownShake(); }

CameraView Camera::View() const {
    CameraView view;
    view.viewport = GetScene().GetEngine().ScreenSize();
    view.centre = GetObject().Position();
    view.shake = ShownShake();
    view.shortSide = viewShortSide;
    return view;
}

void Camera::Update() {
    if (Object* t = target.Get()) GetObject().SetPosition(t->Position());
    const float dt[] = {FrameTime(), InterfaceFrameTime()};
    float amount = 0;
    for (Shaking& s : shakes_) {
        s.age += dt[std::size_t(s.clock)];
        const float left = 1 - s.age / s.duration;
        if (left > 0) amount += s.strength * left;
    }
    std::erase_if(shakes_, [](const Shaking& s) { return s.age >= s.duration; });
    if (amount <= 0) {
        offset_ = Vec2();
        return;
    }
    // One draw after the other: in one argument list their order is the compiler's choice.
    const float x = jitter_.Range(-1.0f, 1.0f);
    const float y = jitter_.Range(-1.0f, 1.0f);
    offset_ = Vec2(x, y) * amount;
}

void ShakeImpulse::Play() { camera->AddShake(strength, duration, clock); }

}  // namespace ember
