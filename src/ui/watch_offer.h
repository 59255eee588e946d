// The title screen's "Watch a run": a saved replay opened from a file and played in the game's
// window. Shown only where the game's host can ask the player for a file (the browser's file
// picker; natively the command line's --watch FILE does it); the host hears the press, and a
// file it refuses is said in one line on `line` (the title's hint).
#pragma once

#include <string>

#include "platform/public/objects/component.h"
#include "platform/public/widgets/label.h"

namespace ember {

class WatchOffer : public Component {
    EMBER_COMPONENT(WatchOffer)
    Ref<Label> line;     // where a refusal is said
    bool asked = false;  // the button was pressed; the host clears it when it asks for a file

    void Offer();
    void Ask() { asked = true; }
    void Refuse(const std::string& why);
};

}  // namespace ember
