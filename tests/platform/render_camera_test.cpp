// The world camera's view: its size on portrait and landscape screens, the transforms between
// world, screen and clip space, and the rectangle that culling uses.
#include <gtest/gtest.h>

#include "platform/public/components/camera_view.h"

namespace ember::test {
namespace {

// Compares each component on its own, with an absolute tolerance of a thousandth, because the
// expected values come from float divisions such as 11 * 960 / 540. A failure is reported at a
// line in this helper, so `what` has to tell which check it was.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The shorter side is 11 units and the longer one follows the aspect ratio: 540x960 gives 11 * 960
// / 540 = 19.56 units of height. 1080x1920 must give the same view, so more pixels sharpen the
// picture without showing more of the world.
TEST(CameraView, TheShorterSideSpansElevenUnitsOnEveryScreen) {
    struct Case {
        Vec2 viewport;
        Vec2 view;
    } cases[] = {
        {{540, 960}, {11, 11 * 960.0f / 540}},     // the default portrait window
        {{1080, 1920}, {11, 11 * 1920.0f / 1080}},  // the same phone at twice the pixels
        {{1920, 1080}, {11 * 1920.0f / 1080, 11}},  // landscape
        {{800, 800}, {11, 11}},
    };
    for (const Case& c : cases) {
        CameraView camera;
        camera.viewport = c.viewport;
        ExpectNear(camera.ViewSize(), c.view, "view size");
    }
    // No viewport is set here, so this also pins the default one to the 9:16 portrait shape.
    CameraView portrait;
    EXPECT_NEAR(portrait.ViewSize().y, 19.56f, 0.01f) << "about 11 x 19 units on a 9:16 phone";
}

TEST(CameraView, WorldScreenAndClipAgreeWithShake) {
    CameraView camera;
    camera.centre = {10, -4};
    camera.shake = {0.5f, 0.25f};
    // The middle is taken from ViewCentre() rather than worked out here, so the checks below hold
    // the transforms to the same shaken centre.
    Vec2 seen = camera.ViewCentre();
    ExpectNear(camera.WorldToClip().Apply(seen), {0, 0}, "the shaken centre is the middle of clip space");
    ExpectNear(camera.WorldToScreen(seen), {270, 480}, "and the middle of the screen");
    WorldRect view = camera.VisibleRect();
    ExpectNear(camera.WorldToClip().Apply(view.max), {1, 1}, "the view's top-right is clip's top-right");
    ExpectNear(camera.WorldToScreen(view.min), {0, 0}, "the view's bottom-left is the screen's origin");
    ExpectNear(camera.WorldToScreen(view.max), {540, 960}, "y up on screen as in the world");
    for (Vec2 p : {Vec2{0, 0}, Vec2{123, 456}, Vec2{540, 960}})
        ExpectNear(camera.WorldToScreen(camera.ScreenToWorld(p)), p, "screen to world and back");
    // One unit is 540 / 11 = 49.0909 pixels, so a point that far right of the middle (270, 480)
    // must lie one world unit right of the shaken centre.
    ExpectNear(camera.ScreenToWorld({270 + 49.0909f, 480}), seen + Vec2{1, 0},
               "540 pixels over 11 units: 49.09 pixels per unit");
}

TEST(CameraView, InterfacePixelsMapToClipFromTheBottomLeft) {
    ClipTransform t = ScreenToClip({540, 960});
    ExpectNear(t.Apply({0, 0}), {-1, -1}, "bottom-left");
    ExpectNear(t.Apply({540, 960}), {1, 1}, "top-right");
    ExpectNear(t.Apply({270, 480}), {0, 0}, "middle");
}

// A minimised window has no sides to form a ratio from, and a plain division by them would give
// infinity or NaN. The test asks only for finite results, not for particular values.
TEST(CameraView, AZeroSizedWindowKeepsTheMathsFinite) {
    CameraView camera;
    camera.viewport = {0, 0};  // minimised
    Vec2 size = camera.ViewSize();
    EXPECT_TRUE(std::isfinite(size.x) && std::isfinite(size.y));
    ClipTransform t = camera.WorldToClip();
    EXPECT_TRUE(std::isfinite(t.scale.x) && std::isfinite(t.offset.y));
}

}  // namespace
}  // namespace ember::test
