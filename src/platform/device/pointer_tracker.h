// The mouse and the fingers as the game's pointers. The mouse acts as one finger (pointer 0)
// while its left button is held, so that the desktop plays like the phone; real fingers get
// pointers 1, 2, ... in the order they touch, and a lifted finger's number goes to the next
// one. Positions come in as the device gives them (window points for the mouse, fractions of
// the window for touches, both from the top-left corner, y down) and leave in drawable pixels
// from the bottom-left corner, y up.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/device/device.h"

namespace ember {

class PointerTracker {
public:
    // The window's size in points and its drawable's in pixels (they differ on high-DPI screens).
    void SetSizes(Vec2 windowPoints, Vec2 drawablePixels);

    void MouseButton(bool down, Vec2 windowPoint, std::vector<DeviceEvent>& out);
    // Ignored while the button is up: a hovering mouse is not a finger.
    void MouseMotion(Vec2 windowPoint, std::vector<DeviceEvent>& out);

    // `finger`: the device's own id of the finger. Moves and lifts of fingers that never came
    // down here (they touched before the window opened) are ignored.
    void FingerDown(std::int64_t finger, Vec2 fraction, std::vector<DeviceEvent>& out);
    void FingerMotion(std::int64_t finger, Vec2 fraction, std::vector<DeviceEvent>& out);
    void FingerUp(std::int64_t finger, Vec2 fraction, std::vector<DeviceEvent>& out);

    // Lets go of every held pointer with PointerCancel (focus lost, app backgrounded).
    void CancelAll(std::vector<DeviceEvent>& out);

    int HeldCount() const { return int(fingers_.size()) + (mouseHeld_ ? 1 : 0); }

private:
    struct Finger {
        int pointer = 0;
        Vec2 position;
    };
    static constexpr int kMousePointer = 0;

    Vec2 FromPoints(Vec2 p) const;
    Vec2 FromFraction(Vec2 f) const { return {f.x * drawable_.x, (1 - f.y) * drawable_.y}; }
    int FreePointer() const;

    Vec2 pointScale_{1, 1};  // drawable pixels per window point
    Vec2 drawable_{540, 960};
    bool mouseHeld_ = false;
    Vec2 mousePosition_;
    std::map<std::int64_t, Finger> fingers_;
};

}  // namespace ember
