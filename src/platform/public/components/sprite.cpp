#include "platform/public/components/sprite.h"

namespace ember {

EMBER_REFLECT(Sprite) {
    type.Field("image", &Sprite::image)
        .Field("clip", &Sprite::clip)
        .Field("flipX", &Sprite::flipX)
        .Field("tint", &Sprite::tint)
        .Field("layer", &Sprite::layer)
        .Field("sortByParent", &Sprite::sortByParent)
        .Field("scale", &Sprite::scale)
        .Field("clipSpeed", &Sprite::clipSpeed)
        .Field("seenThrough", &Sprite::seenThrough)
        .State("clipTime", &Sprite::clipTime)
        .Drawn();
}

// Clips follow game time: a halted game holds every character still.
void Sprite::Update() { clipTime += FrameTime() * clipSpeed; }

}  // namespace ember
