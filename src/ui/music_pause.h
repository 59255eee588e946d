// The mute button: swaps the master volume between full and silent and stores the choice as
// "volume". Nothing reads "volume" at start: every run of the program starts at full volume.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class MusicPause : public Component {
    EMBER_COMPONENT(MusicPause)

    void change();
};

}  // namespace ember
