// "Save replay" on the death and end panels: the run just ended kept as a file that anyone with
// the game can watch (a download in the browser, a file in the replays folder natively). The
// game's host keeps the run's record, hears the press and says on the button how it went; the
// button's press only asks.
#pragma once

#include <string>

#include "platform/public/objects/component.h"
#include "platform/public/widgets/label.h"

namespace ember {

class SaveReplay : public Component {
    EMBER_COMPONENT(SaveReplay)
    Ref<Label> label;
    bool asked = false;  // the button was pressed; the host clears it when it saves

    void Ask() { asked = true; }
    // What became of it, in a word or two ("Saved").
    void Said(const std::string& line);
};

}  // namespace ember
