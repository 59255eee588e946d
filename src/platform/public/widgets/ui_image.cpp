/*
 * Registers the image's colour, sprite and touch catching as data fields.
 */
#include "platform/public/widgets/ui_image.h"

namespace ember {

EMBER_REFLECT(UiImage) {
    type.Field("color", &UiImage::color).Field("sprite", &UiImage::sprite).Field("raycast", &UiImage::raycast);
}

}  // namespace ember
