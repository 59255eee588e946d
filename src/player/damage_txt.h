// The number on a damage or heal pop-up: a short-lived copy of a template, whose maker writes
// `damage` right after copying it. Rising and fading come from the template's own motion.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/popup_spacing.h"
#include "platform/widgets/label.h"

namespace ember {

// How a pop-up writes its number, in general decimal form: as it is when it has at most three
// decimals (20, 1.5, a charged shot's 5.25, 1.125), a longer fraction cut to two (a third of
// 20 as 6.67), a tiny one with two significant digits (0.00042).
std::string PopUpNumber(float value);

class DamageTxt : public Component {
    EMBER_COMPONENT(DamageTxt)
    Ref<Label> txt;
    float damage = 0;
    // Where the numbers born lately are kept, so that this one stands clear of them; none: it
    // stays at its spot.
    Ref<PopupSpacing> apart;

    void Start() override;
};

// A pop-up of `number`, copied from `popUp` for `maker` at `at` (clear of the numbers just born
// there, when the template names where they are kept) and removed 1 second later.
void ShowPopUp(const Component& maker, const TemplateRef& popUp, Vec2 at, float number);

}  // namespace ember
