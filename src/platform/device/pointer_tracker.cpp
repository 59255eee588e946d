/*
 * Turns raw mouse and finger input into pointer events in drawable pixels with y up. It remembers
 * which pointers are down and where they last were, so a move or release is reported only for a
 * pointer whose press was reported. SetSizes must run before input arrives and after each change
 * of size, since both conversions depend on it.
 */
#include "platform/device/pointer_tracker.h"

namespace ember {

namespace {

DeviceEvent Pointer(DeviceEventKind kind, int pointer, Vec2 position) {
    DeviceEvent e;
    e.kind = kind;
    e.pointerId = pointer;
    e.position = position;
    return e;
}

}  // namespace

void PointerTracker::SetSizes(Vec2 windowPoints, Vec2 drawablePixels) {
    drawable_ = drawablePixels;
    // A window 540 points wide with 1080 pixels scales by 2; an empty window falls back to 1
    // rather than dividing by zero.
    pointScale_ = {windowPoints.x > 0 ? drawablePixels.x / windowPoints.x : 1,
                   windowPoints.y > 0 ? drawablePixels.y / windowPoints.y : 1};
}

Vec2 PointerTracker::FromPoints(Vec2 p) const {
    // Window points count down from the top: at scale 2 and height 1920, y = 100 becomes 1720.
    return {p.x * pointScale_.x, drawable_.y - p.y * pointScale_.y};
}

void PointerTracker::MouseButton(bool down, Vec2 windowPoint, std::vector<DeviceEvent>& out) {
    // A repeated press or release changes nothing, so downs and ups strictly alternate.
    if (down == mouseHeld_) return;
    mouseHeld_ = down;
    mousePosition_ = FromPoints(windowPoint);
    out.push_back(Pointer(down ? DeviceEventKind::PointerDown : DeviceEventKind::PointerUp,
                          kMousePointer, mousePosition_));
}

void PointerTracker::MouseMotion(Vec2 windowPoint, std::vector<DeviceEvent>& out) {
    // Hovering without the button held is not reported.
    if (!mouseHeld_) return;
    mousePosition_ = FromPoints(windowPoint);
    out.push_back(Pointer(DeviceEventKind::PointerMove, kMousePointer, mousePosition_));
}

int PointerTracker::FreePointer() const {
    // Takes the lowest free number above the mouse's: with 1 and 2 down, lifting 1 gives the next
    // finger 1 again. The loop ends because only finitely many numbers are taken.
    for (int pointer = kMousePointer + 1;; ++pointer) {
        bool taken = false;
        for (const auto& [id, finger] : fingers_) taken = taken || finger.pointer == pointer;
        if (!taken) return pointer;
    }
}

void PointerTracker::FingerDown(std::int64_t finger, Vec2 fraction, std::vector<DeviceEvent>& out) {
    // A second press of a finger already down counts as a move, so it keeps its number.
    if (fingers_.count(finger)) return FingerMotion(finger, fraction, out);
    Finger f{FreePointer(), FromFraction(fraction)};
    fingers_[finger] = f;
    out.push_back(Pointer(DeviceEventKind::PointerDown, f.pointer, f.position));
}

void PointerTracker::FingerMotion(std::int64_t finger, Vec2 fraction, std::vector<DeviceEvent>& out) {
    auto it = fingers_.find(finger);
    // After CancelAll a finger still on the screen is unknown, and its moves are ignored until it
    // is pressed again.
    if (it == fingers_.end()) return;
    it->second.position = FromFraction(fraction);
    out.push_back(Pointer(DeviceEventKind::PointerMove, it->second.pointer, it->second.position));
}

void PointerTracker::FingerUp(std::int64_t finger, Vec2 fraction, std::vector<DeviceEvent>& out) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    // Must come before the erase, which destroys the entry holding the pointer number.
    out.push_back(Pointer(DeviceEventKind::PointerUp, it->second.pointer, FromFraction(fraction)));
    fingers_.erase(it);
}

void PointerTracker::CancelAll(std::vector<DeviceEvent>& out) {
    // A cancel brings no position of its own, so the last known one is sent. Clearing the held
    // state afterwards makes a late release pass unreported.
    if (mouseHeld_) out.push_back(Pointer(DeviceEventKind::PointerCancel, kMousePointer, mousePosition_));
    mouseHeld_ = false;
    for (const auto& [id, finger] : fingers_)
        out.push_back(Pointer(DeviceEventKind::PointerCancel, finger.pointer, finger.position));
    fingers_.clear();
}

}  // namespace ember
