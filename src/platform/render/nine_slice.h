// Panels and buttons stretched to any size: the picture is cut into nine parts along its
// border; the corners keep their size, the edges stretch along one axis, the middle along both.
#pragma once

#include <vector>

#include "platform/render/draw_list.h"

namespace ember {

// Appends up to nine quads covering `whole` (its region is the full picture). `border`: left,
// top, right, bottom in picture pixels (as the sprite data gives it). `pixelScale`: screen
// pixels per picture pixel for the border (the interface scale). When the rectangle is smaller
// than its two borders, they shrink together so the corners meet without overlapping.
void AddNineSlice(const ScreenQuad& whole, const int border[4], float pixelScale,
                  std::vector<ScreenQuad>& out);

}  // namespace ember
