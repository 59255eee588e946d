// The watch view: a saved run played in the window, with a bar showing how far it has come
// ("3:12 / 7:42"), its pace (1× or 4×) and Close. The game's host plays the record and drives
// this panel; the state hash leaves it out, since only a watch shows it. Nothing on it takes a
// touch through the interface, so the record's own fingers reach what they reached: the host
// hands the viewer's taps to At().
#pragma once

#include <string>

#include "platform/public/objects/component.h"
#include "platform/public/widgets/label.h"
#include "platform/public/widgets/slider.h"
#include "platform/public/widgets/ui_rect.h"

namespace ember {

class WatchPanel : public Component {
    EMBER_COMPONENT(WatchPanel)
    Ref<Slider> bar;      // from 0 to 1
    Ref<Label> time;      // "3:12 / 7:42", or why the run stopped
    Ref<Label> pace;      // the pace button's "1×" or "4×"
    Ref<UiRect> paceButton;
    Ref<UiRect> closeButton;

    enum class Press { None, Pace, Close };

    // Shown with the part of the run played (0 to 1), what the bar says under it, and the pace.
    void Show(float done, const std::string& says, float speed);
    // What a tap at that point of the screen (pixels from the bottom-left corner) presses.
    Press At(Vec2 point) const;
};

}  // namespace ember
