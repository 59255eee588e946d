// A slider: the health bar, the charge gauge, the experience bar and the boss gauges. The value
// is always kept within the minimum and the maximum.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class Slider : public Component {
    EMBER_COMPONENT(Slider)
    // The bar that shows the value: its width is the normalised value times its full width.
    ObjectRef fillRect;

    float Value() const { return value_; }
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetValue(float v);
    void SetMinValue(float v);
    void SetMaxValue(float v);
    // (value − minimum) / (maximum − minimum); 0 when the range is empty.
    float NormalizedValue() const;

    void Start() override;
    void OnValidate() override;

private:
    void Refresh();
    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    float normalised_ = 0;  // kept in step with the value, so that scenarios can read it
    float fullWidth_ = -1;  // the fill's width in the scene data, read at set-up
};

}  // namespace ember
