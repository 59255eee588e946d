// A panel's keys, for a desktop or a keyboard on a phone: while the panel is shown, Enter or
// Space presses its focused button, Tab and the arrow keys up and down move the focus through
// its shown buttons (in the order the scene lists them), and Back (Escape, a phone's or a
// browser's back button) presses the `back` button when it names one, and 1, 2 or 3 presses its
// first, second or third shown button. The first button has the focus whenever the panel shows.
// Only buttons that take presses count: cards that become pressable a moment after they show (the
// upgrade offer) take the focus and its ring as they do.
#pragma once

#include <vector>

#include "platform/public/objects/component.h"

namespace ember {

class Button;

class KeyFocus : public Component {
    EMBER_COMPONENT(KeyFocus)
    ObjectRef back;  // the button Back presses; none: Back leaves the panel as it is

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The focused button, or null when the panel shows none.
    Button* Focused() const;
    // Moves the focus `step` buttons on (negative: back), round the ends.
    void MoveFocus(int step);
    // The button Back presses, or null.
    Button* BackButton() const;
    // The `choice`-th shown button, from 1, or null when fewer show.
    Button* Choice(int choice) const;

private:
    std::vector<Button*> Buttons() const;
    void ShowFocus();
    int focus_ = 0;
};

// The panel whose keys count now: the last shown KeyFocus in drawing order (a confirmation
// over the panel that asked for it), or null.
KeyFocus* ShownKeyFocus(const Scene& scene);

}  // namespace ember
