// One upgrade card of the offer: it says what its pick does now (CardText) and takes a press
// only after it has been on screen for a short real-time moment, so that a thumb still busy
// steering when the offer opens cannot pick by accident. Until then a veil over it fades out;
// the offer runs with the game halted, so the moment counts in interface time.
#pragma once

#include "platform/public/objects/component.h"
#include "platform/public/widgets/label.h"
#include "platform/public/widgets/ui_image.h"
#include "shared/words.h"

namespace ember {

class ButtonScript;

class UpgradeCard : public Component {
    EMBER_COMPONENT(UpgradeCard)
    UpgradeKind kind = UpgradeKind::maxHealth;
    Ref<Label> text;          // what the pick does now
    Ref<UiImage> veil;        // over the card until it takes presses; its colour at the card's showing
    float readyAfter = 0.4f;  // real seconds on screen before a press counts

    // The draw switched the card on: its text from the live values, the moment starts again.
    void Show(const ButtonScript& bs);
    void Update() override;

private:
    // Whether a press counts now: the card's button takes presses only from then on.
    bool Ready() const;
    void Refresh();
    double shownAt_ = 0;
    float veilAlpha_ = -1;  // the veil's alpha in the scene data, read at its first showing
};

}  // namespace ember
