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

#include <vector>

#include "platform/public/data/field_kinds.h"
#include "platform/public/input/screen_insets.h"
#include "platform/public/objects/component.h"
#include "platform/public/objects/object.h"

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
    // The player's text size (1, 1.25 or 1.5): the canvas's labels draw their lines this much
    // higher than their fontSize, in rectangles that keep their size.
    float TextScale() const;
    // The current screen's safe area, screen pixels: what the canvas lays its pieces out in,
    // and where anything that must be read or touched belongs (world-space signs too: see
    // Camera::View to place them).
    ScreenRect SafeRect() const;
};

// Where a piece goes instead on a screen of another shape: on a safe area less tall than `below`
// times its width (a landscape phone under 1, a tablet under 1.5), it hangs from `anchor` and
// is moved by `shift` reference pixels, so that it keeps clear of the fight or of its neighbours.
struct ScreenPlace {
    float below = 1;
    Vec2 anchor{0.5f, 0.5f};
    Vec2 shift;
    static void Fields(StructFields<ScreenPlace>& f) {
        f.Field("below", &ScreenPlace::below).Field("anchor", &ScreenPlace::anchor).Field("shift", &ScreenPlace::shift);
    }
};

// The interface rectangle is its object's placement: the object's position is in screen pixels.
class UiRect : public Component, public ObjectPlacement {
    EMBER_COMPONENT(UiRect)
    Vec2 anchor{0.5f, 0.5f};  // point of the parent's rectangle: (0, 0) bottom-left, (1, 1) top-right
    Vec2 pivot{0.5f, 0.5f};   // point of this rectangle that the position names
    Vec2 size{100, 100};      // reference pixels
    // Its places on screens of other shapes, the first that fits the screen taken; none fits:
    // the place above ("places": [{"below": 1, "anchor": [0.16, 0], "shift": [0, 0]}]).
    std::vector<ScreenPlace> places;

    // The rectangle that places `o`, or null for a world object.
    static UiRect* Of(const Object& o);

    // The screen point that the local position is measured from.
    Vec2 AnchorOrigin() const;
    float Scale() const;
    ScreenRect Rect() const;
    Vec2 ScreenSize() const { return size * Scale(); }

    ObjectPlacement* Placement() override { return this; }
    Vec2 PlacementOrigin() const override { return AnchorOrigin(); }
    float PlacementScale() const override { return Scale(); }

private:
    ScreenRect ParentRect() const;
    const ScreenPlace* PlaceHere() const;
    const Canvas* FindCanvas() const;
};

}  // namespace ember
