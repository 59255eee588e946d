// Interface layout: the rectangle of an interface object in screen space, placed by anchors so
// that one layout fits portrait and landscape phones.
//
// Screen pixels count from the bottom-left corner, y upwards, the way world positions do (the
// device layer turns window coordinates round), so that a finger dragged up steers up. An
// interface object's local position is its pivot's offset from its anchor point in the parent's
// rectangle, in reference pixels; the canvas scale turns reference pixels into screen pixels, so
// that a layout made for a 540-pixel-wide phone keeps its proportions on every screen.
//
// Under a Canvas the parent's rectangle is the safe area: the screen less what a notch, a status
// bar or a home bar covers (Engine::SafeInsets). Pieces anchored to its edges stay clear of
// them; a layer made larger than the screen (a panel's dimming, a fade) still covers all of it.
#pragma once

#include "platform/component.h"
#include "platform/screen_insets.h"

namespace ember {

struct ScreenRect {
    Vec2 min;   // bottom-left corner, screen pixels
    Vec2 size;  // screen pixels
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// The screen less its insets (the whole screen where there are none).
ScreenRect SafeScreenRect(Vec2 screen, const ScreenInsets& insets);

// The root of an interface: its rectangle is the safe area of the screen.
class Canvas : public Component {
    EMBER_COMPONENT(Canvas)
    // Reference pixels of the safe area's shorter side: the layout is made for this, then scaled.
    float referenceShortSide = 540;
    // Screen pixels per reference pixel on the current screen.
    float Scale() const;
    // The current screen's safe area, screen pixels: what the canvas lays its pieces out in,
    // and where anything that must be read or touched belongs (world-space signs too: see
    // Camera::View to place them).
    ScreenRect SafeRect() const;
};

class UiRect : public Component {
    EMBER_COMPONENT(UiRect)
    Vec2 anchor{0.5f, 0.5f};  // point of the parent's rectangle: (0, 0) bottom-left, (1, 1) top-right
    Vec2 pivot{0.5f, 0.5f};   // point of this rectangle that the position names
    Vec2 size{100, 100};      // reference pixels

    // The screen point that the local position is measured from.
    Vec2 AnchorOrigin() const;
    float Scale() const;
    ScreenRect Rect() const;
    Vec2 ScreenSize() const { return size * Scale(); }

private:
    ScreenRect ParentRect() const;
    const Canvas* FindCanvas() const;
};

}  // namespace ember
