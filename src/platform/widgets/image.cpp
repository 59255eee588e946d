/*
 * Registers the image's colour, sprite and raycast members as reflected fields.
 */
#include "platform/widgets/image.h"

namespace ember {

EMBER_REFLECT(Image) {
    type.Field("color", &Image::color).Field("sprite", &Image::sprite).Field("raycast", &Image::raycast);
}

}  // namespace ember
