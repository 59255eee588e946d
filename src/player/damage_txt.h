// The number on a damage or heal pop-up: a short-lived copy of a template, whose maker writes
// `damage` right after copying it. Rising and fading come from the template's own motion.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/widgets/label.h"

namespace ember {

// How a pop-up writes its number: whole numbers as they are (20), others with one decimal
// (1.5, and a third of 20 as 6.7), small ones with two significant digits (0.25).
std::string PopUpNumber(float value);

class DamageTxt : public Component {
    EMBER_COMPONENT(DamageTxt)
    Ref<Label> txt;
    float damage = 0;

    void Start() override;
};

}  // namespace ember
