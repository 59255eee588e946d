/*
 * Copies the source label's text each frame into the label on its own object.
 */
#include "platform/public/widgets/mirror_text.h"

#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(MirrorText) { type.Field("source", &MirrorText::source); }

void MirrorText::Update() {
    if (Label* own = GetObject().Find<Label>()) own->text = source->text;
}

}  // namespace ember
