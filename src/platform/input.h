// What the player's hands are doing: raw keyboard axes, the keys pressed in this frame and the
// pointers (fingers or mouse) in screen pixels. The device layer writes it; the interface router
// and game components read it.
#pragma once

#include <bitset>
#include <map>
#include <string>
#include <string_view>

#include "platform/key.h"
#include "platform/math.h"

namespace ember {

class Input {
public:
    // A raw axis from −1 to 1 without smoothing ("Horizontal": left −1, right +1; "Vertical":
    // down −1, up +1); an axis never set reads 0.
    float GetAxisRaw(std::string_view axis) const;
    void SetAxis(std::string_view axis, float value);

    // Whether `key` went down since the frame before this one (the interface router hands each
    // frame the presses that came in before it).
    bool WasPressed(Key key) const { return pressed_.test(std::size_t(key)); }
    using KeySet = std::bitset<std::size(EnumNames<Key>::kNames)>;
    void SetPressedKeys(KeySet keys) { pressed_ = keys; }

    Vec2 PointerPosition() const { return pointer_; }
    void SetPointerPosition(Vec2 p) { pointer_ = p; }

private:
    std::map<std::string, float, std::less<>> axes_;
    KeySet pressed_;
    Vec2 pointer_;
};

}  // namespace ember
