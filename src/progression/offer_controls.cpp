/*
 * Turns keys into presses on the cards of the open offer. Update moves the ring or names a slot,
 * ShownCard finds the active card there, and Pick clicks that card's own button, so a key takes
 * the same path as a finger.
 */
#include "progression/offer_controls.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/widgets/button.h"
#include "progression/upgrade_card.h"

namespace ember {

EMBER_REFLECT(OfferControls) {
    type.Field("joystick", &OfferControls::joystick)
        .Field("slots", &OfferControls::slots)
        .State("focus", &OfferControls::focus_);
}

void OfferControls::OnEnable() {
    joystick->LetGo();
    focus_ = -1;
}

UpgradeCard* OfferControls::ShownCard(int slot) const {
    // Also answers for focus −1, so Enter before any arrow finds no card and picks nothing.
    if (slot < 0 || slot >= int(slots.size())) return nullptr;
    for (const Object* card : slots[std::size_t(slot)]->Children())
        if (card->ActiveSelf())
            if (UpgradeCard* c = card->Find<UpgradeCard>()) return c;
    return nullptr;
}

void OfferControls::Pick(int slot) {
    UpgradeCard* card = ShownCard(slot);
    if (!card) return;
    const Button& button = *card->GetObject().GetComponent<Button>();
    if (button.interactable) button.Click();
}

// The first arrow of an offer brings the ring up on the middle card; the ends do not wrap.
void OfferControls::MoveFocus(int step) {
    const int last = int(slots.size()) - 1;
    // With three slots the last index is 2, so the first arrow, whichever way it points, lands on
    // 1; a further step down gives 2 and stays there.
    focus_ = focus_ < 0 ? last / 2 : std::clamp(focus_ + step, 0, last);
    for (int i = 0; i <= last; ++i)
        if (UpgradeCard* card = ShownCard(i)) card->SetFocused(i == focus_);
}

void OfferControls::Update() {
    const Input& input = Engine::Current()->GetInput();
    if (input.WasPressed(Key::Up) || input.WasPressed(Key::Left)) MoveFocus(-1);
    if (input.WasPressed(Key::Down) || input.WasPressed(Key::Right)) MoveFocus(1);
    constexpr Key kNumbers[] = {Key::One, Key::Two, Key::Three};
    // Returns at the first number key found, so that a second number or Enter in the same frame
    // cannot make another pick.
    for (int i = 0; i < 3; ++i)
        if (input.WasPressed(kNumbers[i])) return Pick(i);
    if (input.WasPressed(Key::Enter)) Pick(focus_);
}

}  // namespace ember
