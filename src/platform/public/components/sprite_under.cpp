/*
 * Exposes `over` by name through reflection, so scene data can set it.
 */
#include "platform/public/components/sprite_under.h"

#include "platform/public/components/sprite.h"

namespace ember {

EMBER_REFLECT(SpriteUnder) { type.Field("over", &SpriteUnder::over); }

}  // namespace ember
