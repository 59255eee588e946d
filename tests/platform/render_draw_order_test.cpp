// Which world sprites are drawn and in which order: layers back to front, then lower on screen
// in front, culled against the camera's view.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/draw_list.h"

namespace ember::test {
namespace {

SpriteDraw At(DrawLayer layer, float y, Vec2 position = {}) {
    SpriteDraw s;
    s.layer = layer;
    s.sortY = y;
    s.position = position;
    return s;
}

const WorldRect kEverywhere{{-1e6f, -1e6f}, {1e6f, 1e6f}};

TEST(DrawOrder, SortsByLayerThenHigherFirstKeepingTiesInOrder) {
    using L = DrawLayer;
    struct Case {
        const char* what;
        std::vector<SpriteDraw> sprites;
        std::vector<std::uint32_t> order;
    } cases[] = {
        {"a lower character stands in front of a higher tree",
         {At(L::World, -2), At(L::World, 3)}, {1, 0}},
        {"heights across zero and fractions", {At(L::World, -0.5f), At(L::World, 0.25f), At(L::World, -7), At(L::World, 0)},
         {1, 3, 0, 2}},
        {"layers before heights: a pop-up low on screen still covers a tree high up",
         {At(L::Popups, 9), At(L::World, -9), At(L::Ground, -20), At(L::Effects, 50), At(L::Puddles, 100)},
         {2, 4, 1, 3, 0}},
        {"equal heights keep the order they were added in", {At(L::World, 1), At(L::World, 1), At(L::World, 1)},
         {0, 1, 2}},
        {"grass tiles at one height keep theirs too", {At(L::Ground, 0), At(L::World, 0), At(L::Ground, 0)},
         {0, 2, 1}},
    };
    DrawOrder order;
    for (const Case& c : cases)
        EXPECT_EQ(order.Sort(c.sprites, kEverywhere), c.order) << c.what;
}

TEST(DrawOrder, LayerNamesReadAsTheSceneDataWritesThem) {
    DrawLayer layer = DrawLayer::Ground;
    for (const char* name : {"ground", "puddles", "world", "effects", "popups"}) {
        ASSERT_TRUE(ParseEnumName(name, layer)) << name;
        EXPECT_EQ(std::string(EnumName(layer)), name);
    }
    EXPECT_FALSE(ParseEnumName("World", layer)) << "names are lower case in the data";
}

TEST(SpriteBounds, FollowPivotFlipAndRotation) {
    SpriteDraw s;
    s.position = {10, 5};
    s.size = {2, 4};
    s.pivot = {0.25f, 1};  // a quarter in from the left, at the feet
    WorldRect r = SpriteBounds(s);
    EXPECT_EQ(r.min, Vec2(9.5f, 5));
    EXPECT_EQ(r.max, Vec2(11.5f, 9));
    s.flipX = true;
    r = SpriteBounds(s);
    EXPECT_EQ(r.min, Vec2(8.5f, 5)) << "flipped about the pivot: the wide side goes left";
    EXPECT_EQ(r.max, Vec2(10.5f, 9));
    s.rotation = 90;
    r = SpriteBounds(s);
    // Lying on its side it reaches 4 units from the pivot: the bounds must hold that.
    EXPECT_LE(r.min.x, 10 - 4.0f);
    EXPECT_GE(r.max.x, 10 + 0.5f);
    EXPECT_LE(r.min.y, 5 - 1.5f);
}

TEST(DrawOrder, CullsWhatTheViewCannotShowButKeepsWhatPokesIn) {
    const WorldRect view{{-5, -10}, {5, 10}};
    std::vector<SpriteDraw> sprites;
    sprites.push_back(At(DrawLayer::World, 0, {0, 0}));      // in the middle
    sprites.push_back(At(DrawLayer::World, 0, {5.4f, 0}));   // a unit wide, 0.1 in view
    sprites.push_back(At(DrawLayer::World, 0, {5.4f, 0}));
    sprites.back().size = {0.5f, 0.5f};                       // the same place, smaller: out
    sprites.push_back(At(DrawLayer::Ground, 0, {0, -10.6f}));  // below the view: out
    SpriteDraw tall = At(DrawLayer::World, 0, {0, -11});        // feet below, head in view
    tall.pivot = {0.5f, 1};
    tall.size = {1, 2};
    sprites.push_back(tall);
    SpriteDraw spear = At(DrawLayer::Effects, 0, {-6.5f, 0});  // long, turned into the view
    spear.size = {4, 0.2f};
    spear.rotation = 10;
    sprites.push_back(spear);
    DrawOrder order;
    EXPECT_EQ(order.Sort(sprites, view), (std::vector<std::uint32_t>{0, 1, 4, 5}));
}

}  // namespace
}  // namespace ember::test
