/*
 * Keeps the focus as an index into the panel's pressable buttons. That list is collected afresh at
 * each use, so the index means a place in the current list, not a particular button. Update marks
 * the buttons again each frame, so the ring follows as buttons come and go.
 */
#include "platform/public/widgets/key_focus.h"

#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"
#include "platform/public/widgets/button.h"

namespace ember {

EMBER_REFLECT(KeyFocus) { type.Field("back", &KeyFocus::back).State("focus", &KeyFocus::focus_); }

namespace {

// Depth first, parents before children. A hidden child hides its whole subtree, while a button
// that takes no presses is left out but its children are still searched.
void CollectButtons(const Object& o, std::vector<Button*>& out) {
    for (const Object* child : o.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        if (Button* b = child->Find<Button>(); b && b->interactable) out.push_back(b);
        CollectButtons(*child, out);
    }
}

}  // namespace

std::vector<Button*> KeyFocus::Buttons() const {
    std::vector<Button*> out;
    CollectButtons(GetObject(), out);
    return out;
}

void KeyFocus::OnEnable() {
    focus_ = 0;
    ShowFocus();
}

void KeyFocus::OnDisable() {
    for (Button* b : Buttons()) b->focused = false;
}

void KeyFocus::Update() { ShowFocus(); }

void KeyFocus::ShowFocus() {
    const std::vector<Button*> buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->focused = int(i) == focus_;
}

Button* KeyFocus::Focused() const {
    const std::vector<Button*> buttons = Buttons();
    // The list may have shrunk since the focus was set, so the index can lie past its end.
    return focus_ < int(buttons.size()) ? buttons[std::size_t(focus_)] : nullptr;
}

void KeyFocus::MoveFocus(int step) {
    const int n = int(Buttons().size());
    if (n == 0) return;
    // `%` keeps the sign, hence the added `n`: from 0, a step of −1 among 3 gives −1, then 2.
    focus_ = ((focus_ + step) % n + n) % n;
    ShowFocus();
}

Button* KeyFocus::Choice(int choice) const {
    const std::vector<Button*> buttons = Buttons();
    return choice >= 1 && choice <= int(buttons.size()) ? buttons[std::size_t(choice - 1)] : nullptr;
}

Button* KeyFocus::BackButton() const {
    const Object* o = back.Get();
    return o && o->ActiveInHierarchy() ? o->Find<Button>() : nullptr;
}

KeyFocus* ShownKeyFocus(const Scene& scene) {
    KeyFocus* last = nullptr;
    scene.ForEachObject([&](Object& o) {
        if (!o.ActiveInHierarchy()) return;
        if (KeyFocus* k = o.Find<KeyFocus>()) last = k;
    });
    return last;
}

}  // namespace ember
