/*
 * Sizes a slider, moves it to a value and recolours its fill from the gradient on both occasions.
 */
#include "player/healthbarscript.h"

#include "player/player_life.h"

namespace ember {

EMBER_REFLECT(healthbarscript) {
    type.Field("plife", &healthbarscript::plife)
        .Field("slider", &healthbarscript::slider)
        .Field("gradient", &healthbarscript::gradient)
        .Field("fill", &healthbarscript::fill)
        .Method("SetMaxHealth", &healthbarscript::SetMaxHealth)
        .Method("SetHealth", &healthbarscript::SetHealth);
}

void healthbarscript::SetMaxHealth(float health) {
    slider->SetMaxValue(health);
    // The colour of a full bar, whatever the slider holds: a caller with less than full health
    // calls SetHealth next.
    fill->color = gradient.Evaluate(1);
}

void healthbarscript::SetHealth(float health) {
    slider->SetValue(health);  // the slider keeps it within its range
    fill->color = gradient.Evaluate(slider->NormalizedValue());
}

}  // namespace ember
