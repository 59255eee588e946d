// The mute button's look: its icon shows the sound on while the master volume is up and struck
// out while it is silent, so that a player sees which state the button's next press leaves. It
// reads the master volume each frame, which outlives a scene load as the mute itself does.
#pragma once

#include <string>

#include "platform/public/objects/component.h"
#include "platform/public/widgets/ui_image.h"

namespace ember {

class MuteIcon : public Component {
    EMBER_COMPONENT(MuteIcon)
    Ref<UiImage> icon;
    std::string on = "icon_sound_on";    // shown while the sound plays
    std::string off = "icon_sound_off";  // shown while muted

    void Update() override;
};

}  // namespace ember
