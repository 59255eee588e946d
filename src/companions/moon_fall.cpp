#include "companions/moon_fall.h"

#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(MoonFall) {
    type.Field("fallTime", &MoonFall::fallTime)
        .Field("impact", &MoonFall::impact)
        .State("age", &MoonFall::age);
}

void MoonFall::Start() { height_ = GetObject().LocalPosition().y; }

// Frame times added up carry rounding: a landing due within kSlack is due now, as the clock's
// own waits are, so that it lands in the frame of the wolf's boom.
void MoonFall::Update() {
    constexpr float kSlack = 1e-5f;
    age += FrameTime();
    if (age + kSlack < fallTime) {
        const float t = age / fallTime;
        GetObject().SetLocalPosition({0, height_ * (1 - t * t)});
        return;
    }
    GetObject().SetLocalPosition({0, 0});
    impact->SetActive(true);
    GetObject().SetActive(false);
}

}  // namespace ember
