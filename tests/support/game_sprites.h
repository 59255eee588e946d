// The game's own sprites packed into their atlas once for the whole test program: what the
// autopilot looks at and the run keeper's games are drawn from.
#pragma once

#include "platform/render/atlas.h"

namespace ember::test {

const Atlas& GameSprites();

}  // namespace ember::test
