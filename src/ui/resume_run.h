// The title screen's "Resume run (4:12)": shown when a run was kept (the phone rang, the tab
// was dropped, the battery died) and not finished, with how far it had come. The game's host
// offers it (the object is off in the scene data until then) and hears the press; the
// button's press only asks.
#pragma once

#include "platform/public/objects/component.h"
#include "platform/public/widgets/label.h"

namespace ember {

class ResumeRun : public Component {
    EMBER_COMPONENT(ResumeRun)
    Ref<Label> label;
    bool asked = false;  // the button was pressed; the host clears it when it begins

    // Shows the button for a kept run of that many game seconds; below 0 hides it.
    void Offer(float seconds);
    void Ask() { asked = true; }
};

// "4:12": minutes and seconds, as the button says them.
std::string MinutesAndSeconds(float seconds);

}  // namespace ember
