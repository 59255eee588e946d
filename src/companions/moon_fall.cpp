#include "companions/moon_fall.h"

#include "platform/object.h"

namespace ember {

EMBER_REFLECT(MoonFall) {
    type.Field("fallTime", &MoonFall::fallTime).Field("impact", &MoonFall::impact).State("age", &MoonFall::age);
}

void MoonFall::Start() { height_ = GetObject().LocalPosition().y; }

void MoonFall::Update() {
    age += FrameTime();
    const float t = fallTime > 0 ? Clamp(age / fallTime, 0, 1) : 1;
    GetObject().SetLocalPosition({0, height_ * (1 - t * t)});
    if (t < 1) return;
    impact->SetActive(true);
    GetObject().SetActive(false);
}

}  // namespace ember
