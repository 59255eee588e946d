#include "platform/public/widgets/pulse.h"

#include <cmath>
#include <numbers>

#include "platform/public/objects/object.h"
#include "platform/public/widgets/ui_image.h"
#include "platform/public/widgets/ui_rect.h"

namespace ember {

EMBER_REFLECT(Pulse) {
    type.Field("period", &Pulse::period)
        .Field("lowAlpha", &Pulse::lowAlpha)
        .Field("grow", &Pulse::grow)
        .State("age", &Pulse::age_);
}

// The frame that switches it on is drawn at the height of a beat, not where the last showing
// left off.
void Pulse::OnEnable() {
    age_ = 0;
    Show();
}

void Pulse::Update() {
    age_ += FrameTime();
    Show();
}

void Pulse::Show() {
    UiRect* rect = UiRect::Of(GetObject());
    UiImage* image = GetObject().Find<UiImage>();
    if (!measured_) {
        measured_ = true;
        if (rect) size_ = rect->size;
        if (image) alpha_ = image->color.a;
    }
    const float beat = period > 0 ? 0.5f + 0.5f * Cos(2 * std::numbers::pi_v<float> * age_ / period) : 1;
    if (rect) rect->size = size_ * (1 + grow * beat);
    if (image) image->color.a = alpha_ * (lowAlpha + (1 - lowAlpha) * beat);
}

}  // namespace ember
