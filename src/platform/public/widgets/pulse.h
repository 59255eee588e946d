// An interface element that beats while it is shown, so that it catches the eye without relying
// on its colour: its image's opacity and its size swing once every `period` seconds of game
// time, starting from the height of a beat each time it is switched on.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class Pulse : public Component {
    EMBER_COMPONENT(Pulse)
    float period = 0.5f;     // seconds of game time per beat; 0 or less: held at the height
    float lowAlpha = 0.35f;  // opacity between beats, as a fraction of the image's own
    float grow = 0.15f;      // size at the height of a beat, as a fraction more than its own

    void OnEnable() override;
    void Update() override;

private:
    void Show();
    bool measured_ = false;  // the element's own size and opacity are known
    Vec2 size_;
    float alpha_ = 1;
    float age_ = 0;  // seconds of game time since it was switched on
};

}  // namespace ember
