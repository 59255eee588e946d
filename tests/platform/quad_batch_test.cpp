// The sprite batch's vertices: where corners land (pivot, flip, rotation), which texels they
// take, premultiplied colours, and the runs that become draw calls.
#include <gtest/gtest.h>

#include "platform/render/nine_slice.h"
#include "platform/render/quad_batch.h"

namespace ember::test {
namespace {

// Texture 0 is the white pixel; texture 1 a 64 x 32 sheet.
const std::vector<TextureSize> kTextures{{1, 1}, {64, 32}};

CameraView WideView() {
    CameraView camera;
    camera.shortSide = 100;
    return camera;
}

// With position {3, 2} and the pivot at half the width and the picture's bottom edge, the sprite
// covers x 2.5 to 3.5 and y 2 to 3. Its region on the 64 × 32 sheet gives u from 16/64 = 0.25 to
// 32/64 = 0.5 and v from 8/32 = 0.25 to 24/32 = 0.75, the numbers the corner checks expect.
SpriteDraw Character() {
    SpriteDraw s;
    s.texture = 1;
    s.region = {16, 8, 16, 16};
    s.position = {3, 2};
    s.size = {1, 1};
    s.pivot = {0.5f, 1};  // stands on its feet
    return s;
}

// Texture coordinates are stored as whole numbers from 0 to 65535 for 0 to 1, so 0.25 comes back
// as 0.250004 at best; the wider tolerance on u and v leaves room for that rounding.
void ExpectCorner(const QuadVertex& v, Vec2 p, float u, float texV, const char* what) {
    EXPECT_NEAR(v.x, p.x, 1e-5f) << what;
    EXPECT_NEAR(v.y, p.y, 1e-5f) << what;
    EXPECT_NEAR(v.u / 65535.0f, u, 1e-4f) << what;
    EXPECT_NEAR(v.v / 65535.0f, texV, 1e-4f) << what;
}

TEST(QuadBatch, CornersStandOnThePivotAndTakeTheRegionsTexels) {
    DrawList list;
    list.sprites.push_back(Character());
    QuadBatch batch;
    batch.Build(list, WideView(), kTextures);
    ASSERT_EQ(batch.vertices.size(), 4u);
    // The picture's top row (y = 8 of 32) is at the top of the sprite, one unit above the feet.
    ExpectCorner(batch.vertices[0], {2.5f, 3}, 0.25f, 0.25f, "top-left");
    ExpectCorner(batch.vertices[1], {3.5f, 3}, 0.5f, 0.25f, "top-right");
    ExpectCorner(batch.vertices[2], {3.5f, 2}, 0.5f, 0.75f, "bottom-right");
    ExpectCorner(batch.vertices[3], {2.5f, 2}, 0.25f, 0.75f, "bottom-left");
}

// Unflipped, the sprite would reach from 3 − 0.25 = 2.75 to 3.75. Mirrored about x = 3 that
// becomes 3.25 to 2.25. The corners move while each vertex keeps its own u and v, so vertex 0
// still carries the left column although it now lies on the right.
TEST(QuadBatch, AFlipMirrorsThePictureAboutThePivot) {
    DrawList list;
    SpriteDraw s = Character();
    s.pivot = {0.25f, 1};  // off-centre, so that mirroring the place shows too
    s.flipX = true;
    list.sprites.push_back(s);
    QuadBatch batch;
    batch.Build(list, WideView(), kTextures);
    ASSERT_EQ(batch.vertices.size(), 4u);
    ExpectCorner(batch.vertices[0], {3.25f, 3}, 0.25f, 0.25f, "the picture's left column is now on the right");
    ExpectCorner(batch.vertices[1], {2.25f, 3}, 0.5f, 0.25f, "and its right column on the left");
}

TEST(QuadBatch, RotationTurnsCounterClockwiseAboutThePivot) {
    DrawList list;
    SpriteDraw s = Character();
    s.rotation = 90;
    list.sprites.push_back(s);
    QuadBatch batch;
    batch.Build(list, WideView(), kTextures);
    ASSERT_EQ(batch.vertices.size(), 4u);
    // The top-left corner (−0.5, +1 from the feet) turns to (−1, −0.5).
    ExpectCorner(batch.vertices[0], {2, 1.5f}, 0.25f, 0.25f, "top-left after a quarter turn");
}

TEST(QuadBatch, ColoursArePremultipliedAndClamped) {
    std::uint8_t rgba[4];
    struct Case {
        Color c;
        std::uint8_t expected[4];
    } cases[] = {
        {{1, 1, 1, 1}, {255, 255, 255, 255}},
        {{1, 0.5f, 0, 0.5f}, {128, 64, 0, 128}},
        {{1, 1, 1, 0}, {0, 0, 0, 0}},
        {{2, -1, 1, 1.5f}, {255, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        // Colour is clamped, multiplied by alpha and rounded: in the second row green is 0.5 × 0.5
        // × 255 = 63.75, stored as 64.
        PremultipliedBytes(c.c, rgba);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(rgba[i], c.expected[i]) << "channel " << i;
    }
    // The second pixel's alpha is 51/255 = 0.2, which turns 200, 100, 50 into 40, 20, 10 in place;
    // the opaque first pixel and both alphas stay as they are.
    Image picture{2, 1, {200, 100, 50, 255, 200, 100, 50, 51}};
    Premultiply(picture);
    EXPECT_EQ(picture.rgba, (std::vector<std::uint8_t>{200, 100, 50, 255, 40, 20, 10, 51}));
}

TEST(QuadBatch, RunsShareATextureWorldFirstThenInterfaceInOrder) {
    DrawList list;
    auto sprite = [&](TextureId texture, float y) {
        SpriteDraw s = Character();
        s.texture = texture;
        s.sortY = y;
        list.sprites.push_back(s);
    };
    sprite(1, 0);
    sprite(0, -1);  // a plain quad in front of the first: a run of its own
    sprite(1, 5);   // behind everything: joins the first run after sorting
    sprite(7, 0);   // a texture that does not exist: left out, counted
    ScreenQuad panel;
    panel.size = {100, 50};
    list.interface = {panel, panel};
    list.interface[1].texture = 1;
    QuadBatch batch;
    // The sprite with texture 7 is dropped, and the rest are drawn from the highest sortY down: 5,
    // 0, −1. Their textures are 1, 1, 0, which makes a run of two quads and a run of one, so the
    // interface starts at quad 3.
    batch.Build(list, WideView(), kTextures);
    EXPECT_EQ(batch.skipped, 1);
    ASSERT_EQ(batch.worldRuns.size(), 2u);
    EXPECT_EQ(batch.worldRuns[0].texture, 1);
    EXPECT_EQ(batch.worldRuns[0].quadCount, 2u);
    EXPECT_EQ(batch.worldRuns[1].texture, 0);
    ASSERT_EQ(batch.interfaceRuns.size(), 2u);
    EXPECT_EQ(batch.interfaceRuns[0].firstQuad, 3u) << "interface quads follow the world's";
    EXPECT_EQ(batch.interfaceRuns[1].texture, 1);
    EXPECT_EQ(batch.QuadCount(), 5u);
}

TEST(QuadBatch, ScreenQuadsKeepThePictureUprightAndBlendGradients) {
    DrawList list;
    ScreenQuad bar;
    bar.texture = 1;
    bar.region = {0, 0, 64, 32};
    bar.min = {10, 20};
    bar.size = {200, 30};
    bar.tint = {1, 0, 0, 1};
    bar.gradient = true;
    bar.tintRight = {0, 1, 0, 1};
    list.interface.push_back(bar);
    QuadBatch batch;
    batch.Build(list, WideView(), kTextures);
    ASSERT_EQ(batch.vertices.size(), 4u);
    ExpectCorner(batch.vertices[0], {10, 50}, 0, 0, "top-left: y up, the picture's top row");
    ExpectCorner(batch.vertices[2], {210, 20}, 1, 1, "bottom-right");
    EXPECT_EQ(batch.vertices[0].r, 255);
    EXPECT_EQ(batch.vertices[3].r, 255) << "both left corners have the left colour";
    EXPECT_EQ(batch.vertices[1].g, 255);
    EXPECT_EQ(batch.vertices[2].r, 0) << "both right corners have the right colour";
}

TEST(NineSlice, CornersKeepTheirSizeAndShrinkTogetherWhenTight) {
    ScreenQuad panel;
    panel.texture = 1;
    panel.region = {0, 0, 24, 24};
    panel.min = {100, 100};
    panel.size = {300, 200};
    const int border[4] = {8, 4, 8, 6};  // left, top, right, bottom
    std::vector<ScreenQuad> parts;
    // At scale 2 the borders take 16 on the left and right, 8 at the top and 12 at the bottom. The
    // parts come row by row from the top-left, so index 4 is the middle, at x 100 + 16 = 116 and y
    // 100 + 12 = 112, with 300 − 32 = 268 by 200 − 20 = 180 left to fill.
    AddNineSlice(panel, border, 2, parts);
    ASSERT_EQ(parts.size(), 9u);
    const ScreenQuad& topLeft = parts[0];
    EXPECT_EQ(topLeft.region.x, 0);
    EXPECT_EQ(topLeft.region.h, 4) << "the top border's rows";
    EXPECT_EQ(topLeft.size, Vec2(16, 8)) << "border pixels times the scale";
    EXPECT_EQ(topLeft.min, Vec2(100, 292)) << "the picture's top is the panel's top";
    const ScreenQuad& middle = parts[4];
    EXPECT_EQ(middle.region.x, 8);
    EXPECT_EQ(middle.region.w, 8);
    EXPECT_EQ(middle.min, Vec2(116, 112));
    EXPECT_EQ(middle.size, Vec2(268, 180));
    const ScreenQuad& bottomRight = parts[8];
    EXPECT_EQ(bottomRight.region.y, 18);
    EXPECT_EQ(bottomRight.min, Vec2(384, 100));
    EXPECT_EQ(bottomRight.size, Vec2(16, 12));

    parts.clear();
    panel.size = {20, 200};  // narrower than both side borders (32 pixels)
    // The side borders want 16 + 16 = 32 but have 20, so each shrinks by 20/32 to 10 and the
    // middle column vanishes, leaving two columns of three rows. The height still has room for 8 +
    // 12, so the middle row stays.
    AddNineSlice(panel, border, 2, parts);
    ASSERT_EQ(parts.size(), 6u) << "no middle column left";
    EXPECT_EQ(parts[0].size.x, 10);
    EXPECT_EQ(parts[1].min.x, 110) << "the right corner starts where the left one ends";
}

}  // namespace
}  // namespace ember::test
