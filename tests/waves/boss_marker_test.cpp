// The arrow that points at a boss out of sight: hidden while the boss stands in the clear part
// of the screen (the safe area less the band at its top), otherwise on that part's edge, on the
// line from its middle to the boss, and turned towards it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/public/components/camera.h"
#include "support/test_scene.h"
#include "waves/boss_marker.h"

namespace ember::test {
namespace {

struct MarkerCase {
    const char* name;
    friend void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }
    Vec2 boss;  // world units; the camera looks at the origin
    bool shown;
    Vec2 arrow;     // screen pixels, where shown
    float degrees;  // counter-clockwise from pointing right
};

class Marker : public ::testing::TestWithParam<MarkerCase> {};

// A 540 x 960 screen 14 units across, its notch 60 pixels and its home bar 40: the arrow keeps
// 34 pixels inside the safe area and 128 below its top. The clear part spans x 34 to 506 and
// y 74 to 738 (bottom-left origin); its middle is (270, 406).
TEST_P(Marker, PointsFromTheEdgeOfTheClearPartAtABossOutOfSight) {
    const MarkerCase& c = GetParam();
    TestScene t(R"({"objects": [
      {"name": "Camera", "components": {"Camera": {"viewShortSide": 14}}},
      {"name": "Canvas", "components": {"Canvas": {}}},
      {"name": "Boss", "children": [{"name": "Marker", "components": {
        "BossMarker": {"camera": "Camera", "canvas": "Canvas", "arrow": "Boss/Marker/Arrow", "aim": [0, 0],
                       "topBand": 128, "margin": 34}},
        "children": [{"name": "Arrow", "active": false}]}]}]})");
    t.engine().SetSafeInsets({60, 0, 40, 0});
    t.Find("Boss")->SetPosition(c.boss);
    t.Frames(1);
    const Object& arrow = *t.Find("Boss/Marker/Arrow");
    EXPECT_EQ(arrow.ActiveSelf(), c.shown);
    if (!c.shown) return;
    const Vec2 at = t.Find("Camera")->Find<Camera>()->View().WorldToScreen(arrow.Position());
    EXPECT_NEAR(at.x, c.arrow.x, 0.5f);
    EXPECT_NEAR(at.y, c.arrow.y, 0.5f);
    EXPECT_NEAR(arrow.Rotation(), c.degrees, 0.05f);
}

// 540 / 14 pixels a unit. A boss 20 units right stands 771.4 pixels right of the middle and 74
// above it: the line meets the right edge 236 pixels out, 74 × 236 / 771.4 above the middle.
// One 40 units down and left is 1542.9 pixels left and 1468.9 below: the left edge comes first.
INSTANTIATE_TEST_SUITE_P(
    Table, Marker,
    ::testing::Values(
        MarkerCase{"in_view", {2, 1}, false, {}, 0},
        MarkerCase{"far_right", {20, 0}, true, {506, 406 + 74 * 236 / 771.43f}, 5.48f},
        MarkerCase{"under_the_band", {0, 8}, true, {270, 738}, 90},
        MarkerCase{"in_the_home_bar_zone", {0, -11}, true, {270, 74}, -90},
        MarkerCase{"far_down_left", {-40, -40}, true, {34, 406 - 1468.86f * 236 / 1542.86f}, -136.41f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ember::test
