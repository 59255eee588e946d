// A slider whose fill takes its colour from a gradient: the player's health bar, and the
// weapon's charge gauge.
#pragma once

#include "platform/public/objects/component.h"
#include "platform/public/widgets/gradient.h"
#include "platform/public/widgets/slider.h"
#include "platform/public/widgets/ui_image.h"

namespace ember {

class PlayerLife;

class healthbarscript : public Component {
    EMBER_COMPONENT(healthbarscript)
    Ref<PlayerLife> plife;  // kept in the scene data; nothing reads it
    Ref<Slider> slider;
    Gradient gradient;      // normalised value (0 to 1) → fill colour
    Ref<UiImage> fill;

    void SetMaxHealth(float health);
    void SetHealth(float health);
};

}  // namespace ember
