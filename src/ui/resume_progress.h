// The panel a resumed run shows while its record is played again, headless, up to where the
// run was kept: a dark veil over the wood, "Resuming run", and a bar that fills with the frames
// played. The game's host drives it; the run's state hash leaves it out, since only a resume
// shows it. Nothing on it takes a touch, so the replayed fingers reach what they reached.
#pragma once

#include "platform/public/objects/component.h"
#include "platform/public/widgets/slider.h"

namespace ember {

class ResumeProgress : public Component {
    EMBER_COMPONENT(ResumeProgress)
    Ref<Slider> bar;  // from 0 to 1

    // Shown with the part of the record played so far; 1 and over hides it.
    void Show(float done);
};

}  // namespace ember
