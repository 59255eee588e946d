// The motion of a damage pop-up: it rises and fades out over its short life.
#pragma once

#include "platform/public/objects/component.h"

namespace ember {

class Label;
class Sprite;

class RiseAndFade : public Component {
    EMBER_COMPONENT(RiseAndFade)
    float speed = 1.2f;     // world units per second upwards
    float duration = 0.9f;  // seconds of game time until fully faded
    float age = 0;

    void Start() override;
    void Update() override;

private:
    // What it fades, found at set-up.
    Label* label_ = nullptr;
    Sprite* sprite_ = nullptr;
};

}  // namespace ember
