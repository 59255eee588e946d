// What the world camera shows in one frame: an orthographic view of the plane, sized so that
// the screen's shorter side always spans the same stretch of forest.
//
// World units have y up; so do screen pixels, which count from the bottom-left corner as the
// pointer does; clip space is what GL ES draws into (−1..1, y up).
#pragma once

#include "platform/public/engine/math.h"

namespace ember {

// An axis-aligned rectangle of the world (world units).
struct WorldRect {
    Vec2 min;
    Vec2 max;

    bool Overlaps(const WorldRect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

// clip = p * scale + offset, per axis: the one uniform that the sprite shader needs.
struct ClipTransform {
    Vec2 scale{1, 1};
    Vec2 offset;

    Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
};

struct CameraView {
    Vec2 centre;  // world units: the point at the middle of the screen before shaking
    // World units across the screen's shorter side. 11 shows about 11 × 19 units on a 9:16
    // portrait phone and 19 × 11 in landscape; larger zooms out (more enemies in view, smaller
    // sprites).
    float shortSide = 11;
    Vec2 shake;               // world units added to the centre this frame (screen shake)
    Vec2 viewport{540, 960};  // pixels of the surface drawn into

    float PixelsPerUnit() const;
    Vec2 ViewSize() const;  // world units
    Vec2 ViewCentre() const { return centre + shake; }
    ClipTransform WorldToClip() const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 pixels) const;
    // What the screen shows, shake included: sprites outside it are not drawn.
    WorldRect VisibleRect() const;
};

// The interface pass: screen pixels (bottom-left origin, y up) to clip space.
ClipTransform ScreenToClip(Vec2 viewport);

}  // namespace ember
