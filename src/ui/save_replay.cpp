/*
 * Puts the host's answer on the label, if there is one; `asked` is left as it was.
 */
#include "ui/save_replay.h"

namespace ember {

EMBER_REFLECT(SaveReplay) {
    type.Field("label", &SaveReplay::label).State("asked", &SaveReplay::asked).Method("Ask", &SaveReplay::Ask);
}

void SaveReplay::Said(const std::string& line) {
    if (label) label->text = line;
}

}  // namespace ember
