// A picture of sprites for people to judge the art: every clip's frames side by side, scaled up
// with nearest sampling, each clip labelled "sprite/clip", on a dusk-green checkerboard close to
// the forest floor they are seen on in the game.
#pragma once

#include <vector>

#include "platform/render/image.h"
#include "platform/render/sprite_sheet.h"

namespace ember {

// `zoom`: screen pixels per sprite pixel; the sheet wraps its rows at `width` pixels.
Image ContactSheet(const std::vector<const SpriteDef*>& sprites, int zoom, int width = 1600);

}  // namespace ember
