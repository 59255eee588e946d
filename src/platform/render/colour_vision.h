// How a colour looks to a player with one of the three common colour-vision deficiencies, and how
// far apart two colours look: the check that what a player must tell apart (friend and foe, hurt
// and heal, the bars, the warnings) stays apart for every player, not by its hue alone.
//
// The deficiencies are simulated at full strength with the matrices of Machado, Oliveira and
// Fernandes (2009), on linear RGB; the difference is CIE 1976 ΔE*ab in CIELAB under D65 (about
// 2.3 is the least a viewer notices side by side).
#pragma once

#include <array>

#include "platform/public/engine/math.h"

namespace ember {

enum class ColourVision { Typical, Protanopia, Deuteranopia, Tritanopia };

inline constexpr std::array<ColourVision, 4> kColourVisions = {ColourVision::Typical, ColourVision::Protanopia,
                                                               ColourVision::Deuteranopia, ColourVision::Tritanopia};

const char* ColourVisionName(ColourVision v);

// `c` (sRGB, alpha ignored) as a viewer with `v` sees it.
Color SeenWith(ColourVision v, Color c);

// CIE 1976 ΔE*ab between two sRGB colours.
float ColourDifference(Color a, Color b);

}  // namespace ember
