/*
 * Derives one scale from the viewport and the short side, and with it maps points between the
 * world, screen pixels and clip space. Every conversion takes its size through UsableViewport, so
 * they agree with each other even on a zero-sized window.
 */
#include "platform/public/components/camera_view.h"

#include <algorithm>

namespace ember {

namespace {

// A window being created or minimised can report a zero size; one pixel keeps the maths finite.
Vec2 UsableViewport(Vec2 viewport) {
    return {std::max(viewport.x, 1.0f), std::max(viewport.y, 1.0f)};
}

}  // namespace

// At 540 × 960 pixels and a short side of 11 this gives 540 / 11, about 49.1, so ViewSize is about
// 11 × 19.6 units.
float CameraView::PixelsPerUnit() const {
    Vec2 v = UsableViewport(viewport);
    return std::min(v.x, v.y) / std::max(shortSide, 1e-3f);
}

Vec2 CameraView::ViewSize() const {
    return UsableViewport(viewport) / PixelsPerUnit();
}

// The offset sends the view's centre to 0, and a point half a view away lands on −1 or 1.
ClipTransform CameraView::WorldToClip() const {
    Vec2 half = ViewSize() * 0.5f;
    Vec2 scale{1 / half.x, 1 / half.y};
    Vec2 c = ViewCentre();
    return {scale, {-c.x * scale.x, -c.y * scale.y}};
}

Vec2 CameraView::WorldToScreen(Vec2 world) const {
    Vec2 d = (world - ViewCentre()) * PixelsPerUnit();
    Vec2 v = UsableViewport(viewport);
    return {v.x * 0.5f + d.x, v.y * 0.5f + d.y};
}

// Undoes WorldToScreen step by step, so a change to one needs the same change in the other.
Vec2 CameraView::ScreenToWorld(Vec2 pixels) const {
    Vec2 v = UsableViewport(viewport);
    Vec2 d{pixels.x - v.x * 0.5f, pixels.y - v.y * 0.5f};
    return ViewCentre() + d / PixelsPerUnit();
}

WorldRect CameraView::VisibleRect() const {
    Vec2 half = ViewSize() * 0.5f;
    Vec2 c = ViewCentre();
    return {c - half, c + half};
}

ClipTransform ScreenToClip(Vec2 viewport) {
    Vec2 v = UsableViewport(viewport);
    return {{2 / v.x, 2 / v.y}, {-1, -1}};
}

}  // namespace ember
