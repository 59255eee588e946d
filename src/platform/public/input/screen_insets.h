// The screen's insets: how far a notch, a status bar, rounded corners or a home bar reach in
// from each edge, in screen pixels. The device reports them (a phone's browser gives them to
// the page); the interface lays itself out inside what they leave, the safe area, while the
// world still fills the whole screen.
#pragma once

namespace ember {

struct ScreenInsets {
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;
    constexpr bool operator==(const ScreenInsets&) const = default;
};

}  // namespace ember
