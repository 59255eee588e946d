// Exact overlap tests and push-out of the physics outlines.
#include <gtest/gtest.h>

#include "platform/public/components/shape.h"

namespace ember::physics {
namespace {

// Tables of shape pairs drive Overlaps and PushOut, so a new case is one more row rather than a
// new test. The first table settles whether two placed shapes overlap, and PushOut has to agree
// with that answer. The second takes pairs that do overlap and checks the vector that frees the
// first shape. Both rest on one rule: shapes that merely touch do not overlap. Two plain tests pin
// the exactness of quarter turns and the radius of the circle around a shape.
struct OverlapCase {
    const char* name;
    Shape a;
    Vec2 centreA;
    Shape b;
    Vec2 centreB;
    bool overlaps;
};

Shape Circle(float r) {
    return Shape::Circle(r);
}
// The sizes are half extents from the centre: Box(1, 1) reaches from -1 to 1 on both axes, so a
// circle of radius 0.5 at x = 1.6 ends at 1.1 and misses it.
Shape Box(float hx, float hy, float degrees = 0) {
    return Shape::Box({hx, hy}, degrees);
}

class OverlapTable : public testing::TestWithParam<OverlapCase> {};

// Swapping the two shapes must not change the answer, and PushOut must return a value exactly when
// they overlap, so each row checks three calls.
TEST_P(OverlapTable, AgreesBothWaysAndWithPushOut) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Overlaps(c.a, c.centreA, c.b, c.centreB), c.overlaps);
    EXPECT_EQ(Overlaps(c.b, c.centreB, c.a, c.centreA), c.overlaps);
    EXPECT_EQ(PushOut(c.a, c.centreA, c.b, c.centreB).has_value(), c.overlaps);
}

// Corner rows go by distance: from (1.4, 1.4) to the corner (1, 1) is about 0.57, beyond the
// radius 0.5, while from (1.3, 1.3) it is about 0.42. In EighthTurnBoxesMiss the small box's
// nearest corner (0.95, 0.95) lies about 1.34 along the diagonal, past the turned side at 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapTable,
    testing::Values(
        OverlapCase{"CirclesApart", Circle(1), {0, 0}, Circle(1), {2.5f, 0}, false},
        OverlapCase{"CirclesCrossing", Circle(1), {0, 0}, Circle(1), {1.9f, 0}, true},
        OverlapCase{"CirclesOnlyTouching", Circle(1), {0, 0}, Circle(1), {2, 0}, false},
        OverlapCase{"CircleInsideCircle", Circle(3), {0, 0}, Circle(0.5f), {1, 1}, true},
        OverlapCase{"CircleBesideBoxSide", Circle(0.5f), {1.6f, 0}, Box(1, 1), {0, 0}, false},
        OverlapCase{"CircleOverBoxSide", Circle(0.5f), {1.4f, 0}, Box(1, 1), {0, 0}, true},
        // Within the box's bounding circle but off its corner: the corner is what counts.
        OverlapCase{"CircleOffBoxCorner", Circle(0.5f), {1.4f, 1.4f}, Box(1, 1), {0, 0}, false},
        OverlapCase{"CircleOnBoxCorner", Circle(0.5f), {1.3f, 1.3f}, Box(1, 1), {0, 0}, true},
        OverlapCase{"CircleCentreInsideBox", Circle(0.1f), {0.2f, -0.3f}, Box(1, 1), {0, 0}, true},
        // A long thin box (an arrow) turned a quarter: it lies along y now, not x.
        OverlapCase{"CircleBesideTurnedArrow", Circle(0.2f), {1.5f, 0}, Box(2, 0.1f, 90), {0, 0}, false},
        OverlapCase{"CircleOnTurnedArrowTip", Circle(0.2f), {0, 1.9f}, Box(2, 0.1f, 90), {0, 0}, true},
        OverlapCase{"CircleOnHalfTurnedArrow", Circle(0.2f), {-1.9f, 0}, Box(2, 0.1f, 180), {0, 0}, true},
        // Inside the turned box's bounding box, but clear of its slanted side.
        OverlapCase{"CircleOffEighthTurnBoxSide", Circle(0.3f), {1.2f, 1.2f}, Box(1, 1, 45), {0, 0}, false},
        OverlapCase{"CircleOnEighthTurnBoxCorner", Circle(0.3f), {1.6f, 0}, Box(1, 1, 45), {0, 0}, true},
        OverlapCase{"BoxesApart", Box(1, 1), {0, 0}, Box(1, 1), {2.5f, 0}, false},
        OverlapCase{"BoxesCrossing", Box(1, 1), {0, 0}, Box(1, 1), {1.5f, 1.5f}, true},
        OverlapCase{"BoxesSharingAnEdge", Box(1, 1), {0, 0}, Box(1, 1), {2, 0}, false},
        OverlapCase{"TurnedArrowMissesBox", Box(2, 0.1f, -90), {0, 0}, Box(0.5f, 0.5f), {1, 0}, false},
        OverlapCase{"TurnedArrowHitsBox", Box(2, 0.1f, -90), {0, 0}, Box(0.5f, 0.5f), {0, -2.3f}, true},
        // Bounding boxes overlap, the turned box does not: only a separating axis of the turned
        // box tells them apart.
        OverlapCase{"EighthTurnBoxesMiss", Box(1, 1, 45), {0, 0}, Box(0.5f, 0.5f), {1.45f, 1.45f}, false},
        OverlapCase{"EighthTurnBoxesMeet", Box(1, 1, 45), {0, 0}, Box(0.5f, 0.5f), {1.1f, 0}, true}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

TEST(Shape, QuarterTurnsAreExact) {
    // The comparison has no tolerance on purpose: a cosine taken from a rounded float angle would
    // come out near zero, not zero. 450 adds a full turn to 90.
    for (float degrees : {90.0f, -90.0f, 180.0f, 270.0f, 450.0f, -270.0f}) {
        const Shape s = Shape::Box({2, 1}, degrees);
        EXPECT_TRUE((s.cosine == 0 || s.cosine == 1 || s.cosine == -1) &&
                    (s.sine == 0 || s.sine == 1 || s.sine == -1))
            << degrees;
    }
    EXPECT_EQ(Shape::Box({2, 1}, 90).sine, 1);
    EXPECT_EQ(Shape::Box({2, 1}, -90).sine, -1);
    EXPECT_EQ(Shape::Box({2, 1}, 180).cosine, -1);
    EXPECT_EQ(Shape::Box({2, 1}, 450).sine, 1);
}

TEST(Shape, BoundingRadiusHoldsTheBoxCorners) {
    EXPECT_FLOAT_EQ(Shape::Circle(0.7f).BoundingRadius(), 0.7f);
    // The corner distance is sqrt(3 * 3 + 4 * 4) = 5, and turning the box by 30 degrees leaves it
    // alone.
    EXPECT_FLOAT_EQ(Shape::Box({3, 4}, 30).BoundingRadius(), 5);
}

struct PushCase {
    const char* name;
    Shape a;
    Vec2 centreA;
    Shape b;
    Vec2 centreB;
    Vec2 out;  // the shortest way out for a
};

class PushOutTable : public testing::TestWithParam<PushCase> {};

TEST_P(PushOutTable, IsTheShortestWayOut) {
    const PushCase& c = GetParam();
    // The vector moves the first shape while the second stays put, so swapping the arguments would
    // turn its direction round.
    const std::optional<Vec2> out = PushOut(c.a, c.centreA, c.b, c.centreB);
    ASSERT_TRUE(out.has_value());
    EXPECT_NEAR(out->x, c.out.x, 1e-5f);
    EXPECT_NEAR(out->y, c.out.y, 1e-5f);
    // Moved by it, a only touches b.
    EXPECT_FALSE(Overlaps(c.a, c.centreA + *out * 1.0001f, c.b, c.centreB));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PushOutTable,
    testing::Values(
        PushCase{"CircleFromCircle", Circle(1), {1.5f, 0}, Circle(1), {0, 0}, {0.5f, 0}},
        PushCase{"CircleFromBoxSide", Circle(0.5f), {0, 1.2f}, Box(1, 1), {0, 0}, {0, 0.3f}},
        PushCase{
            "CircleCentreInBoxLeavesByNearestSide", Circle(0.5f), {0.8f, 0.1f}, Box(1, 1), {0, 0}, {0.7f, 0}},
        PushCase{"CircleFromTurnedBox", Circle(0.5f), {0.3f, 0}, Box(2, 0.1f, 90), {0, 0}, {0.3f, 0}},
        PushCase{"BoxFromCircle", Box(1, 1), {0, -1.2f}, Circle(0.5f), {0, 0}, {0, -0.3f}},
        PushCase{"BoxFromBox", Box(1, 1), {1.8f, 0.5f}, Box(1, 1), {0, 0}, {0.2f, 0}}),
    [](const testing::TestParamInfo<PushCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ember::physics
