// The number on a damage or heal pop-up, a number effect of its template (platform/public/components/effects.h),
// shown clear of the numbers just born at its spot. Rising and fading come from the template's
// own motion.
#pragma once

#include <string>

#include "platform/public/components/popup_spacing.h"
#include "platform/public/objects/component.h"

namespace ember {

// How a pop-up writes its number, in general decimal form: as it is when it has at most three
// decimals (20, 1.5, a charged shot's 5.25, 1.125), a longer fraction cut to two (a third of
// 20 as 6.67), a tiny one with two significant digits (0.00042).
std::string PopUpNumber(float value);

// A pop-up of `number` from the template `popUp`, shown for `maker` at `at` (clear of the
// numbers just born there, when `apart` keeps where they are) for 1 second.
void ShowPopUp(const Component& maker, const TemplateRef& popUp, Vec2 at, float number, PopupSpacing* apart);

}  // namespace ember
