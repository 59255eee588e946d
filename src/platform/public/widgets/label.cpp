/*
 * Registers the label's text and styling as data fields and marks the type as drawn.
 */
#include "platform/public/widgets/label.h"

namespace ember {

EMBER_REFLECT(Label) {
    type.Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("color", &Label::color)
        .Field("align", &Label::align)
        .Field("outline", &Label::outline)
        .Field("shadow", &Label::shadow)
        .Drawn();
}

}  // namespace ember
