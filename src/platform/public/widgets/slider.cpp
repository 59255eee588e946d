/*
 * Every change of value or range ends in Refresh, which clamps the value, then updates the
 * normalised copy and the fill's width.
 */
#include "platform/public/widgets/slider.h"

#include "platform/public/objects/object.h"
#include "platform/public/widgets/ui_rect.h"

namespace ember {

EMBER_REFLECT(Slider) {
    type.Field("minValue", &Slider::min_)
        .Field("maxValue", &Slider::max_)
        .Field("value", &Slider::value_)
        .Field("fillRect", &Slider::fillRect)
        .State("normalizedValue", &Slider::normalised_);
}

void Slider::SetValue(float v) {
    value_ = v;
    Refresh();
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Refresh();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Refresh();
}

float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

void Slider::Start() { Refresh(); }

void Slider::OnValidate() { Refresh(); }

void Slider::Refresh() {
    // The clamped value replaces the one set, so widen the range first: 80 set under a maximum of
    // 1 stays 1 afterwards.
    value_ = Clamp(value_, min_, max_ > min_ ? max_ : min_);
    normalised_ = NormalizedValue();
    Object* fill = fillRect.Get();
    UiRect* rect = fill ? UiRect::Of(*fill) : nullptr;
    if (!rect) return;
    // Measured once, before the first resize; measuring again would take a shortened bar for the
    // full one.
    if (fullWidth_ < 0) fullWidth_ = rect->size.x;
    rect->size.x = fullWidth_ * normalised_;
}

}  // namespace ember
