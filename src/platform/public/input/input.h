// What the player's hands are doing: raw keyboard axes and the pointers (fingers or mouse) in
// screen pixels. The device layer writes it; the interface router and game components read it.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/public/engine/math.h"

namespace ember {

class Input {
public:
    // A raw axis from −1 to 1 without smoothing ("Horizontal": left −1, right +1; "Vertical":
    // down −1, up +1); an axis never set reads 0.
    float GetAxisRaw(std::string_view axis) const;
    void SetAxis(std::string_view axis, float value);

    Vec2 PointerPosition() const { return pointer_; }
    void SetPointerPosition(Vec2 p) { pointer_ = p; }

private:
    std::map<std::string, float, std::less<>> axes_;
    Vec2 pointer_;
};

}  // namespace ember
