#include "progression/upgrade_card.h"

#include <algorithm>

#include "platform/public/objects/object.h"
#include "platform/public/widgets/button.h"
#include "progression/card_text.h"

namespace ember {

EMBER_REFLECT(UpgradeCard) {
    type.Field("kind", &UpgradeCard::kind)
        .Field("text", &UpgradeCard::text)
        .Field("veil", &UpgradeCard::veil)
        .Field("readyAfter", &UpgradeCard::readyAfter);
}

// The draw shows a card before its first frame step (a card never shown has not started yet),
// so that the very frame that opens the offer draws it with its text and its veil.
void UpgradeCard::Show(const ButtonScript& bs) {
    text->text = CardText(bs, kind);
    if (veilAlpha_ < 0) veilAlpha_ = veil->color.a;
    shownAt_ = InterfaceTime();
    Refresh();
}

bool UpgradeCard::Ready() const { return InterfaceTime() - shownAt_ >= readyAfter - 1e-6; }

void UpgradeCard::Update() { Refresh(); }

void UpgradeCard::Refresh() {
    const bool ready = Ready();
    const float shown = float(InterfaceTime() - shownAt_);
    const float left = ready ? 0 : std::clamp(1 - shown / readyAfter, 0.0f, 1.0f);
    veil->color.a = veilAlpha_ * left;
    GetObject().GetComponent<Button>()->interactable = ready;
}

}  // namespace ember
