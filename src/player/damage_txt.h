// The number on a damage or heal pop-up, a number effect of its template (platform/effects.h):
// its maker shows it with ShowNumber. Rising and fading come from the template's own motion.
#pragma once

#include <string>

namespace ember {

// How a pop-up writes its number, in general decimal form: as it is when it has at most three
// decimals (20, 1.5, a charged shot's 5.25, 1.125), a longer fraction cut to two (a third of
// 20 as 6.67), a tiny one with two significant digits (0.00042).
std::string PopUpNumber(float value);

}  // namespace ember
