/*
 * Registers `over` as a reflected field; there is no behaviour here.
 */
#include "platform/sprite_under.h"

#include "platform/sprite.h"

namespace ember {

EMBER_REFLECT(SpriteUnder) { type.Field("over", &SpriteUnder::over); }

}  // namespace ember
