// What a frame of a small scene draws: the sprites' frames, flips, tints and layers, what the
// view leaves out, particles and pop-ups, and the interface in scene order with its pressed
// button and slider fill.
#include "platform/render/scene_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/public/components/camera.h"
#include "platform/public/components/particle_effect.h"
#include "platform/public/components/sprite.h"
#include "platform/public/widgets/button.h"
#include "platform/public/widgets/label.h"
#include "platform/public/widgets/ui_rect.h"
#include "platform/render/scene_interface.h"
#include "support/test_scene.h"

namespace ember::test {
namespace {

// A two-pixel hero with a red and a green frame, a one-unit floor tile, and a 9-sliced frame
// with a pressed picture.
const char* kSprites = R"(
scale 2
color r ff0000
color g 00ff00
color w ffffff
sprite hero
pivot bottom
clip idle 0
  rr
  rr
clip run 2 loop
  rr gg
  rr gg
clip pop 10 once
  rr gg
  rr gg
sprite tile
scale 4
clip tile 0
  gggg
  gggg
  gggg
  gggg
sprite frame
pivot center
border 1
clip up 0
  www
  wrw
  www
clip down 0
  rrr
  rwr
  rrr
)";

// Tests find world sprites by exact position and interface quads by tint, so a new object needs a
// position and a colour of its own, or the counts of other tests change. The test viewport is 540
// by 960 pixels and the camera's short side is 10 units, which makes 54 pixels a unit and a view
// reaching 5 units to each side and about 8.9 up and down; Far at x = 40 lies well outside it. The
// first canvas has the same short side, 540, as the viewport, so its sizes come out in pixels
// unscaled.
const char* kScene = R"({"objects": [
  {"name": "Camera", "components": {"Camera": {"viewShortSide": 10, "background": "#102030", "groundTile": "tile"}}},
  {"name": "Hero", "position": [1, 2], "components": {"Sprite": {"image": "hero", "clip": "run", "flipX": true, "tint": "#ff8080"}}},
  {"name": "Puddle", "position": [1, 1], "components": {"Sprite": {"image": "hero", "layer": "puddles"}}},
  {"name": "Low", "position": [1, -1], "components": {"Sprite": {"image": "hero"}}},
  {"name": "Spark", "position": [-1, 0], "components": {"Sprite": {"image": "hero", "layer": "effects", "scale": 2}}},
  {"name": "Far", "position": [40, 0], "components": {"Sprite": {"image": "hero"}}},
  {"name": "Off", "active": false, "children": [
    {"name": "Inside", "position": [0, 0], "components": {"Sprite": {"image": "hero"}}}]},
  {"name": "Burst", "position": [0, -3], "components": {"ParticleEffect": {"count": 4, "speedMin": 1, "speedMax": 1,
    "lifetime": 1, "size": 0.4, "drag": 0, "startColor": "#ffffff", "endColor": "#ff000000"}}},
  {"name": "Popup", "position": [0, 3], "components": {"Label": {"text": "12", "fontSize": 0.5, "color": "#ffe0c0"}}},
  {"name": "Canvas", "components": {"Canvas": {"referenceShortSide": 540}}, "children": [
    {"name": "Panel", "components": {"UiRect": {"size": [200, 100]}, "UiImage": {"sprite": "frame", "color": "#808080"}},
     "children": [{"name": "Title", "components": {"UiRect": {"size": [180, 40]},
                   "Label": {"text": "Hi", "fontSize": 30, "color": "#00ff00"}}}]},
    {"name": "Bar", "position": [10, -10], "components": {
      "UiRect": {"anchor": [0, 1], "pivot": [0, 1], "size": [200, 20]}, "UiImage": {"color": "#202020"},
      "Slider": {"minValue": 0, "maxValue": 10, "value": 5, "fillRect": "./Fill"}},
     "children": [{"name": "Fill", "components": {"UiRect": {"anchor": [0, 0.5], "pivot": [0, 0.5], "size": [180, 10]},
                   "UiImage": {"color": "#40c040"}}}]},
    {"name": "Press", "position": [0, -300], "components": {
      "UiRect": {"size": [100, 60]}, "UiImage": {"sprite": "frame", "color": "#ffffff"}, "Button": {}},
     "children": [{"name": "Text", "components": {"UiRect": {"size": [80, 40]},
                   "Label": {"text": "Go", "fontSize": 20, "color": "#e0e0ff"}}}]}
  ]},
  {"name": "Overlay", "components": {"Canvas": {}}, "children": [
    {"name": "Cover", "components": {"UiRect": {"size": [50, 50]}, "UiImage": {"color": "#0000ff"}}}]}
],
 "templates": {
  "Sparks": {"components": {"ParticleEffect": {"count": 5, "speedMin": 1, "speedMax": 2, "lifetime": 0.5, "size": 0.3},
                            "Sprite": {"image": "hero", "clip": "pop", "layer": "effects", "tint": "#ffc0c0"}}},
  "Rising": {"components": {"Label": {"fontSize": 0.5, "color": "#ffe0c0"}, "RiseAndFade": {"speed": 1, "duration": 0.4}}}}
})";

// The renderer only tags quads and sprites with these ids, and no texture has to exist behind
// them. They must differ, since the tests tell glyphs from pictures by comparing a quad's texture
// with kFontTexture.
constexpr TextureId kAtlasTexture = 3;
constexpr TextureId kFontTexture = 4;

// The margin is one and a half steps of an 8-bit channel: 128/255 matches 127/255 but not 126/255.
// Colours meant to be told apart must therefore differ by at least two steps in some channel,
// alpha included.
bool Near(Color a, Color b) {
    const float e = 1.5f / 255;
    return std::abs(a.r - b.r) < e && std::abs(a.g - b.g) < e && std::abs(a.b - b.b) < e && std::abs(a.a - b.a) < e;
}

// Corners of everything a set of quads covers.
ScreenRect Bounds(const std::vector<ScreenQuad>& quads) {
    // The corners start inside out, so the first quad sets both of them. With no quads they stay
    // that way and the size comes out near -2e9, so a caller that could get an empty list should
    // check the count first.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const ScreenQuad& q : quads) {
        lo = {std::min(lo.x, q.min.x), std::min(lo.y, q.min.y)};
        hi = {std::max(hi.x, q.min.x + q.size.x), std::max(hi.y, q.min.y + q.size.y)};
    }
    return {lo, hi - lo};
}

// Renders one small scene and lets the tests question the resulting draw list. Each test gets a
// fresh scene and renderer, while the atlas and font are built once and shared, so tests must not
// alter those two. A test changes the scene, calls Build(), then reads the list through At(),
// Tinted() or FirstTinted(); a change to the scene does not show in the list until Build() runs
// again.
class SceneRendering : public ::testing::Test {
protected:
    // GoogleTest calls this once, before the fixture's first test. The sprite parser, the atlas
    // and the font loader all add to one list of problems, and each entry becomes a failure of its
    // own, so broken test art is named here and not only felt as odd results in the tests below.
    static void SetUpTestSuite() {
        std::vector<std::string> problems;
        SpriteSheet sheet;
        ParseSprites(kSprites, "test.sprites", sheet, problems);
        atlas_ = new Atlas;
        atlas_->Build(sheet, problems);
        font_ = new Font;
        std::string error;
        if (!font_->Load(std::string(EMBER_BUILD_DATA_DIR) + "/" + kDefaultFontFile, error)) problems.push_back(error);
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
    // Runs after the last test of the suite, when each test's renderer, which holds these two
    // pointers, is already gone.
    static void TearDownTestSuite() {
        delete atlas_;
        delete font_;
    }

    // The renderer takes the atlas and font pointers as they are at this moment, which works
    // because SetUpTestSuite() has run before any fixture object is made.
    SceneRendering() : scene_(kScene), renderer_({atlas_, kAtlasTexture, font_, kFontTexture}) {}

    // Refills the same list, so the tests expect counts for the latest frame only and not a
    // running total. It runs no scene time: tests call Frames() for that, and can build twice to
    // compare two states of the same instant.
    void Build() { view_ = renderer_.Build(scene_.scene(), list_); }
    // What `renderer` draws of `scene`, in the order it is drawn.
    std::vector<SpriteDraw> DrawnInOrder(SceneRenderer& renderer, TestScene& scene) {
        // Sort() gives indices into the list, not sprites, so they are turned into copies here;
        // the result then outlives the local list. Taking the renderer and scene as arguments lets
        // a test use a scene other than the fixture's.
        DrawList list;
        const CameraView view = renderer.Build(scene.scene(), list);
        DrawOrder order;
        std::vector<SpriteDraw> drawn;
        for (std::uint32_t i : order.Sort(list.sprites, view.VisibleRect())) drawn.push_back(list.sprites[i]);
        return drawn;
    }
    // The path must name an object that exists, as the result is dereferenced without a check;
    // TestScene::Find gives null for one that does not.
    Object& Find(const char* path) { return *scene_.Find(path); }

    // The world sprites standing at `at`.
    std::vector<const SpriteDraw*> At(Vec2 at) const {
        // Positions are compared exactly, which holds for objects placed with the same literals
        // and for sparks that have not moved. Floor tiles are left out so that one which happens
        // to share the position is not counted. The pointers lead into list_, so they must be
        // fetched again after the next Build(), and their order is that of the list, before
        // DrawOrder sorts it.
        std::vector<const SpriteDraw*> found;
        for (const SpriteDraw& s : list_.sprites)
            if (s.position == at && s.layer != DrawLayer::Ground) found.push_back(&s);
        return found;
    }
    // The index of the first interface quad tinted `c`, or -1.
    int FirstTinted(Color c) const {
        // Interface quads are drawn in list order, so a smaller index means further underneath,
        // and comparing two results tells which lies on top. A missing colour gives -1, which
        // passes as "underneath" everything, so a test that compares indices should also make sure
        // the colour is there.
        for (std::size_t i = 0; i < list_.interface.size(); ++i)
            if (Near(list_.interface[i].tint, c)) return int(i);
        return -1;
    }
    // Returns copies, so quads taken before a change can still be measured after the next Build(),
    // as the held-button and text-size tests do.
    std::vector<ScreenQuad> Tinted(Color c) const {
        std::vector<ScreenQuad> out;
        for (const ScreenQuad& q : list_.interface)
            if (Near(q.tint, c)) out.push_back(q);
        return out;
    }

    // Static because SetUpTestSuite() has no fixture object to store them in, and so that parsing
    // the art and loading the font happen once for the suite.
    static Atlas* atlas_;
    static Font* font_;
    TestScene scene_;
    SceneRenderer renderer_;
    DrawList list_;
    CameraView view_;
};

Atlas* SceneRendering::atlas_ = nullptr;
Font* SceneRendering::font_ = nullptr;

TEST_F(SceneRendering, SpritesShowTheirClipFrameFlipTintAndLayer) {
    Find("Hero").Find<Sprite>()->clipTime = 0.6f;  // 2 frames a second: the second, green frame
    Build();
    const auto hero = At({1, 2});
    ASSERT_EQ(hero.size(), 1u);
    EXPECT_EQ(hero[0]->texture, kAtlasTexture);
    // Frames count from 0, so index 1 is the second frame. The region's corner in the atlas is
    // enough to tell it from the red one.
    const AtlasRegion* green = atlas_->Find("hero", "run", 1);
    EXPECT_EQ(hero[0]->region.x, green->pixels.x);
    EXPECT_EQ(hero[0]->region.y, green->pixels.y);
    EXPECT_EQ(hero[0]->size, Vec2(1, 1)) << "two pixels at two pixels a unit";
    // The pivot is a share of the picture measured from its top left, so y = 1 is the bottom edge.
    EXPECT_EQ(hero[0]->pivot, Vec2(0.5f, 1)) << "the feet stand on the position";
    EXPECT_TRUE(hero[0]->flipX);
    EXPECT_TRUE(Near(hero[0]->tint, {1, 128 / 255.0f, 128 / 255.0f, 1}));
    EXPECT_EQ(hero[0]->layer, DrawLayer::World);
    // The sort key is the world height of the sprite's foot, here simply the object's y, because
    // nothing in this scene asks to sort by its parent.
    EXPECT_EQ(hero[0]->sortY, 2);
    ASSERT_EQ(At({1, 1}).size(), 1u);
    EXPECT_EQ(At({1, 1})[0]->layer, DrawLayer::Puddles);
    ASSERT_EQ(At({-1, 0}).size(), 1u);
    EXPECT_EQ(At({-1, 0})[0]->size, Vec2(2, 2)) << "the sprite's scale";
    EXPECT_TRUE(Near(list_.background, {16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1}));
}

TEST_F(SceneRendering, LeavesOutWhatIsSwitchedOffOrOutsideTheView) {
    Build();
    EXPECT_TRUE(At({40, 0}).empty()) << "far outside the view";
    EXPECT_TRUE(At({0, 0}).empty()) << "under a switched-off parent";
    // The view ends at x = 5 and the sprite is one unit wide about its position, so it covers 4.7
    // to 5.7. Culling by the position alone would drop it, though 0.3 of it can be seen.
    Find("Far").SetPosition({5.2f, 0});  // its left half pokes into the view's right edge
    Find("Off").SetActive(true);
    Build();
    EXPECT_EQ(At({5.2f, 0}).size(), 1u);
    EXPECT_EQ(At({0, 0}).size(), 1u);
    Find("Hero").SetActive(false);
    Build();
    EXPECT_TRUE(At({1, 2}).empty());
}

TEST_F(SceneRendering, DrawOrderPutsGroundUnderPuddlesUnderTheLowerCharacterUnderEffects) {
    Build();
    DrawOrder order;
    std::vector<Vec2> drawn;
    // Tiles are not collected but checked as they come: once any other sprite has been recorded, a
    // later tile would cover it, and the empty-list check fails.
    for (std::uint32_t i : order.Sort(list_.sprites, view_.VisibleRect()))
        if (list_.sprites[i].layer != DrawLayer::Ground) drawn.push_back(list_.sprites[i].position);
        else EXPECT_TRUE(drawn.empty()) << "a floor tile drawn over something";
    // An assertion that ends the test, because the four lines after it index the vector.
    ASSERT_GE(drawn.size(), 4u);
    EXPECT_EQ(drawn[0], Vec2(1, 1)) << "the puddle";
    EXPECT_EQ(drawn[1], Vec2(1, 2)) << "the higher character, further away";
    EXPECT_EQ(drawn[2], Vec2(1, -1)) << "the lower one, in front";
    EXPECT_EQ(drawn[3], Vec2(-1, 0)) << "the effect over both";
}

// A tree stands on the foot of its trunk and a walker on its feet; a held wand goes with the
// feet that carry it, not with its own grip, which lies higher.
TEST_F(SceneRendering, AWalkerPassesBehindATreeAboveItsFootAndInFrontBelowItWandAndAll) {
    // The wand stands at (0.6, 0.4) in the world, above the tree's foot at 0.2. Sorted by its own
    // height it would go behind the trunk while its carrier at height 0 goes in front;
    // sortByParent gives it the carrier's height.
    TestScene scene(R"({"objects": [
      {"name": "Camera", "components": {"Camera": {"viewShortSide": 10}}},
      {"name": "Tree", "position": [0, 0.2], "components": {"Sprite": {"image": "hero", "scale": 4}}},
      {"name": "Mage", "position": [0.3, 0], "children": [
        {"name": "Body", "components": {"Sprite": {"image": "hero"}}},
        {"name": "Wand", "position": [0.3, 0.4], "components": {"Sprite": {"image": "hero", "sortByParent": true}}}]}]})");
    // No font is given, which will do here since the scene has no labels.
    SceneRenderer renderer({atlas_, kAtlasTexture, nullptr, kFontTexture});
    // Builds anew on each call, so it always shows the scene as it stands. Sprites are named by
    // matching positions exactly, so the three objects must never share one.
    const auto drawn = [&] {
        std::vector<std::string> names;
        for (const SpriteDraw& d : DrawnInOrder(renderer, scene))
            for (const char* path : {"Tree", "Mage/Body", "Mage/Wand"})
                if (scene.Find(path)->Position() == d.position) names.push_back(path);
        return names;
    };
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Tree", "Mage/Body", "Mage/Wand"}))
        << "feet below the tree's foot: in front of the trunk, the wand with them";
    // Moving the parent carries both children: the body comes to height 0.5 and the wand to 0.9,
    // both above the foot at 0.2, so both are drawn before the tree.
    scene.Find("Mage")->SetPosition({0.3f, 0.5f});
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Mage/Body", "Mage/Wand", "Tree"})) << "behind the crown";
}

// The mage seen through: a faint copy of it drawn last of the world, over the tree in front of
// it; a companion that meets its picture is drawn just behind it, and by its height once apart.
TEST_F(SceneRendering, ASeenThroughSpriteShowsOverWhatStandsInFrontAndAFriendGoesUnderIt) {
    // Each picture is one unit square, standing on its position. The mage covers x -0.5 to 0.5 and
    // y 1 to 2, and the friend x 0 to 1 and y 0.8 to 1.8, so they overlap. By height alone the
    // friend, lower by 0.2, would be drawn in front of the mage; SpriteUnder reverses that while
    // the pictures meet.
    TestScene scene(R"({"objects": [
      {"name": "Camera", "components": {"Camera": {"viewShortSide": 10}}},
      {"name": "Mage", "position": [0, 1], "components": {"Sprite": {"image": "hero", "seenThrough": 0.4}}},
      {"name": "Tree", "position": [0, 0.5], "components": {"Sprite": {"image": "hero", "scale": 4}}},
      {"name": "Friend", "position": [0.5, 0.8], "components": {"Sprite": {"image": "hero"}, "SpriteUnder": {"over": "Mage"}}},
      {"name": "Spark", "position": [3, 3], "components": {"Sprite": {"image": "hero", "layer": "effects"}}}]})");
    SceneRenderer renderer({atlas_, kAtlasTexture, nullptr, kFontTexture});
    // The mage's own sprite and its faint copy share one position, so only the tint's alpha tells
    // them apart: the copy carries the seenThrough value of 0.4, and every other sprite here is
    // opaque.
    const auto drawn = [&] {
        std::vector<std::string> names;
        for (const SpriteDraw& d : DrawnInOrder(renderer, scene)) {
            for (const char* path : {"Mage", "Tree", "Friend", "Spark"}) {
                if (scene.Find(path)->Position() != d.position) continue;
                names.push_back(std::string(path) + (d.tint.a < 1 ? " seen through" : ""));
                if (d.tint.a < 1) {
                    EXPECT_FLOAT_EQ(d.tint.a, 0.4f);
                }
            }
        }
        return names;
    };
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Friend", "Mage", "Tree", "Mage seen through", "Spark"}))
        << "the friend below the mage's feet, yet behind it; the copy over the tree, under the effects";
    // Now the friend covers x 2.5 to 3.5 and no longer touches the mage. Its height of 0.8 lies
    // between the mage's 1 and the tree's 0.5, so it is drawn between them.
    scene.Find("Friend")->SetPosition({3, 0.8f});
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Mage", "Friend", "Tree", "Mage seen through", "Spark"}))
        << "apart, the friend is drawn by its height";
}

TEST_F(SceneRendering, TheFloorTilesTheViewOnAGridThatStaysInTheWorld) {
    // The first camera sits on whole units, the second between them, where the view cuts tiles on
    // every side. At (3.4, -7.7) it spans x -1.6 to 8.4 and y about -16.6 to 1.2, touching 11
    // columns and 19 rows, or 209 tiles; at the origin it touches 10 by 18, or 180. A grid fixed
    // to the camera would fail the whole-unit check at the second one.
    for (Vec2 camera : {Vec2(0, 0), Vec2(3.4f, -7.7f)}) {
        Find("Camera").SetPosition(camera);
        Build();
        const WorldRect view = view_.VisibleRect();
        int tiles = 0;
        bool covered[2][2] = {};
        for (const SpriteDraw& s : list_.sprites) {
            if (s.layer != DrawLayer::Ground) continue;
            ++tiles;
            const WorldRect r = SpriteBounds(s);
            EXPECT_EQ(r.min.x, std::floor(r.min.x)) << "tiles sit on whole units";
            EXPECT_EQ(r.min.y, std::floor(r.min.y));
            EXPECT_TRUE(r.Overlaps(view)) << "a tile the view cannot show";
            for (int cx = 0; cx < 2; ++cx)
                for (int cy = 0; cy < 2; ++cy) {
                    // A tile owns its lower edges but not its upper ones. At the origin the view's
                    // right edge is exactly x = 5, which would belong to a tile from 5 to 6 that
                    // the view does not reach, so the far corners are tested a thousandth inside
                    // the view.
                    const Vec2 corner{cx ? view.max.x - 1e-3f : view.min.x, cy ? view.max.y - 1e-3f : view.min.y};
                    covered[cx][cy] |= corner.x >= r.min.x && corner.x < r.max.x && corner.y >= r.min.y && corner.y < r.max.y;
                }
        }
        EXPECT_TRUE(covered[0][0] && covered[0][1] && covered[1][0] && covered[1][1]) << "a corner of the view is bare";
        EXPECT_LE(tiles, 12 * 19) << "10 x 17.8 units take at most 11 x 19 whole tiles";
    }
}

TEST_F(SceneRendering, TheViewFollowsTheCameraAndItsShake) {
    Camera& camera = *Find("Camera").Find<Camera>();
    Find("Camera").SetPosition({2, 1});
    camera.AddShake(0.5f, 1);
    scene_.Frames(1);
    Build();
    // The centre is the camera object's own position, and the shake is kept beside it.
    // ViewCentre() is where the picture is really centred and must agree with the camera's own
    // answer, or whatever converts points through the camera would miss what is on screen.
    EXPECT_EQ(view_.centre, Vec2(2, 1));
    EXPECT_NE(view_.shake, Vec2()) << "a shake in progress";
    EXPECT_EQ(view_.ViewCentre(), camera.ViewCentre());
    EXPECT_EQ(view_.shortSide, 10);
    EXPECT_EQ(view_.viewport, Vec2(540, 960));
}

// Shake and numbers switched off in the settings: the camera shakes and the pop-up is there as
// in any run (a kept run plays the same either way), the view shows neither.
TEST_F(SceneRendering, ShakeAndNumbersSwitchedOffAreNotShownYetStillHappen) {
    Camera& camera = *Find("Camera").Find<Camera>();
    const Color text{1, 224 / 255.0f, 192 / 255.0f, 1};
    scene_.engine().Prefs().Set(Preference::ScreenShake, 0);
    scene_.engine().Prefs().Set(Preference::DamageNumbers, 0);
    camera.AddShake(0.5f, 1);
    scene_.Frames(1);
    Build();
    // ShakeOffset() reports the shake whatever the setting, while the camera's ViewCentre() obeys
    // it and so equals the bare position.
    EXPECT_NE(camera.ShakeOffset(), Vec2()) << "the camera's shake goes on";
    EXPECT_EQ(view_.shake, Vec2());
    EXPECT_EQ(camera.ViewCentre(), Find("Camera").Position());
    EXPECT_TRUE(Find("Popup").ActiveInHierarchy());
    EXPECT_TRUE(Tinted(text).empty()) << "no number drawn";
    // No frame is run between the two builds, so the shake and the pop-up shown after this are the
    // ones that were there all along: the setting acts on what is shown, not on what happens.
    scene_.engine().Prefs().Set(Preference::ScreenShake, 1);
    scene_.engine().Prefs().Set(Preference::DamageNumbers, 1);
    Build();
    EXPECT_NE(view_.shake, Vec2());
    EXPECT_FALSE(Tinted(text).empty());
}

TEST_F(SceneRendering, ParticlesShrinkAndBlendTowardsTheirEndColour) {
    Find("Burst").Find<ParticleEffect>()->Play();
    // A frame is 0.02 seconds, so 25 frames are 0.5 of the one-second lifetime. Size goes from 0.4
    // to 0.2, and green and alpha are halfway from 1 to 0, as the end colour #ff000000 has
    // neither; with no drag, a speed of 1 has carried each spark 0.5 units.
    scene_.Frames(25);  // half their life
    Build();
    int sparks = 0;
    for (const SpriteDraw& s : list_.sprites) {
        // Spark is on the effects layer too, but at scale 2 it is two units wide, so the size
        // check leaves only the particles.
        if (s.layer != DrawLayer::Effects || s.size.x > 1) continue;
        ++sparks;
        EXPECT_NEAR(s.size.x, 0.2f, 0.01f);
        EXPECT_NEAR(s.tint.g, 0.5f, 0.02f);
        EXPECT_NEAR(s.tint.a, 0.5f, 0.02f);
        EXPECT_NEAR(Distance(s.position, {0, -3}), 0.5f, 0.02f) << "half a second at one unit a second";
        EXPECT_EQ(s.region.w, atlas_->White().pixels.w) << "plain squares of the atlas's white";
    }
    EXPECT_EQ(sparks, 4);
}

TEST_F(SceneRendering, APopUpIsOutlinedShadowedTextAtItsWorldPlaceThatFadesWithItsColour) {
    Label& popup = *Find("Popup").Find<Label>();
    popup.color.a = 0.5f;
    Build();
    const Color text{1, 224 / 255.0f, 192 / 255.0f, 0.5f};
    const std::vector<ScreenQuad> glyphs = Tinted(text);
    ASSERT_EQ(glyphs.size(), 2u) << "one quad a glyph";
    const ScreenRect box = Bounds(glyphs);
    // Screen y grows upwards. World (0, 3) is 162 pixels above the middle of the view, at (270,
    // 642). The text may be off that point by 3 pixels sideways and by half its 27-pixel font size
    // vertically, since the glyphs "12" do not fill their line evenly.
    const Vec2 at = view_.WorldToScreen({0, 3});
    EXPECT_NEAR(box.min.x + box.size.x / 2, at.x, 3);
    EXPECT_NEAR(box.min.y + box.size.y / 2, at.y, 0.5f * view_.PixelsPerUnit() / 2);
    EXPECT_EQ(glyphs[0].texture, kFontTexture);
    // The rim's colour is the default style's, with its alpha multiplied by the text's, 0.5 here.
    // Without that the dark rim would stay behind as the number fades.
    Color rim = TextStyle{}.outlineColor;
    rim.a *= 0.5f;
    EXPECT_EQ(Tinted(rim).size(), 16u) << "eight rim copies of each glyph, as faded as the text";
    EXPECT_LT(FirstTinted(rim), FirstTinted(text)) << "the rim under the glyphs";
    EXPECT_LT(FirstTinted(text), FirstTinted({128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1})) << "pop-ups under the interface";
    popup.shadow = true;
    Build();
    Color shade = TextStyle{}.shadowColor;
    shade.a *= 0.5f;
    const std::vector<ScreenQuad> shadow = Tinted(shade);
    ASSERT_EQ(shadow.size(), 2u) << "a shadow of each glyph";
    EXPECT_LT(FirstTinted(shade), FirstTinted(rim)) << "the shadow under the rim";
    EXPECT_GT(shadow[0].min.x, Tinted(text)[0].min.x) << "right of the glyph";
    EXPECT_LT(shadow[0].min.y, Tinted(text)[0].min.y) << "and below it";
    // At alpha 0 the glyphs are left out of the list altogether, and not added as invisible quads.
    popup.color.a = 0;
    Build();
    EXPECT_TRUE(Tinted({1, 224 / 255.0f, 192 / 255.0f, 0}).empty()) << "a faded pop-up draws nothing";
}

// The player's text size: a pop-up draws that much larger, and an interface label as far as its
// rectangle holds it (the panel's title is 40 high, its line 30 at 100 %: 45 at 150 % would not fit).
TEST_F(SceneRendering, TheTextSizeDrawsPopUpsAndInterfaceLabelsLarger) {
    // Sizes are compared as ratios of the drawn text before and after, so the test does not depend
    // on the font's own glyph measures.
    const Color popup{1, 224 / 255.0f, 192 / 255.0f, 1}, title{0, 1, 0, 1};
    Build();
    const Vec2 popupBefore = Bounds(Tinted(popup)).size, titleBefore = Bounds(Tinted(title)).size;
    scene_.engine().Prefs().Set(Preference::TextSize, 1.5f);
    Build();
    EXPECT_NEAR(Bounds(Tinted(popup)).size.y / popupBefore.y, 1.5f, 0.02f);
    EXPECT_NEAR(Bounds(Tinted(popup)).size.x / popupBefore.x, 1.5f, 0.05f);
    // The title wants 45 pixels but its rectangle is 40 high, so it should grow by 40 / 30, about
    // 1.33; both limits sit around that.
    const float grown = Bounds(Tinted(title)).size.y / titleBefore.y;
    EXPECT_GT(grown, 1.25f);
    EXPECT_LT(grown, 1.4f) << "no higher than its rectangle";
}

// Where effects pile up, each small square of the view shows the newest few, in the order they
// were made; a pop-up or a burst a little way off is drawn as before.
TEST_F(SceneRendering, PiledPopUpsAndSparksShowTheNewestFewOfASpot) {
    // Blue rises by 0.05 a step, well over the 1.5/255 that Near() forgives, so each quad or spark
    // can be traced back to the one object that made it.
    const auto shade = [](int i) { return Color{1, 1, 0.3f + 0.05f * float(i), 1}; };
    for (int i = 0; i < 10; ++i) {
        Object& o = scene_.Make("Hit");
        o.SetPosition({2, 3});
        Label& l = scene_.Add<Label>(o);
        l.text = "7";
        l.fontSize = 0.5f;
        // Without a rim each label is a single quad, so the numbers found below count labels
        // directly.
        l.outline = false;
        l.color = shade(i);
    }
    for (int i = 0; i < 5; ++i) {
        Object& o = scene_.Make("Burst");
        o.SetPosition({3, -3});
        ParticleEffect& p = scene_.Add<ParticleEffect>(o);
        p.count = 4;
        // With no speed the sparks stay exactly on the burst's position, where At() looks for
        // them.
        p.speedMin = p.speedMax = 0;
        p.startColor = shade(i);
        p.Play();
    }
    // Built before any frame runs, so these sparks have not left (0, -3) either. Of its 4 sparks 3
    // are drawn, since the limit holds for a lone burst as well.
    Find("Burst").Find<ParticleEffect>()->Play();
    Build();
    std::vector<int> numbers;
    // The list is walked in draw order, so the result shows both which labels were kept and that
    // the newest ends on top.
    for (const ScreenQuad& q : list_.interface)
        for (int i = 0; i < 10; ++i)
            if (Near(q.tint, shade(i))) numbers.push_back(i);
    EXPECT_EQ(numbers, (std::vector<int>{7, 8, 9})) << "the newest three, oldest first";
    EXPECT_EQ(Tinted({1, 224 / 255.0f, 192 / 255.0f, 1}).size(), 2u) << "the pop-up two units off";
    const std::vector<const SpriteDraw*> piled = At({3, -3});
    ASSERT_EQ(piled.size(), 3u);
    for (const SpriteDraw* s : piled) EXPECT_TRUE(Near(s->tint, shade(4))) << "sparks of the newest burst";
    EXPECT_EQ(At({0, -3}).size(), 3u) << "the burst three units off, on a square of its own";
}

// However many bursts pile onto a spot, its square shows sparks of the newest, and an old burst
// on a spot of its own is still drawn.
TEST_F(SceneRendering, ACrowdOfBurstsOnOneSpotShowsTheNewest) {
    constexpr int kBursts = 100;  // 1,600 sparks
    for (int i = 0; i < kBursts; ++i) {
        Object& o = scene_.Make("Burst");
        // Only the first and oldest burst goes to the left; the other 99 put 1,584 sparks on one
        // point. If the limit were for the whole view and not for each square, the old burst would
        // be the first to vanish.
        o.SetPosition(i == 0 ? Vec2{-3, -3} : Vec2{3, -3});
        ParticleEffect& p = scene_.Add<ParticleEffect>(o);
        p.count = 16;
        p.speedMin = p.speedMax = 0;
        p.startColor = {1, 1, float(i) / kBursts, 1};
        p.Play();
    }
    Build();
    const std::vector<const SpriteDraw*> piled = At({3, -3});
    ASSERT_EQ(piled.size(), 3u);
    // Compared exactly, because sparks of age zero still have their start colour unblended. The
    // last burst has i = 99, hence a blue of 0.99.
    for (const SpriteDraw* s : piled) EXPECT_EQ(s->tint.b, float(kBursts - 1) / kBursts) << "sparks of the newest burst";
    EXPECT_EQ(At({-3, -3}).size(), 3u) << "the oldest burst, on a square of its own";
}

// Only objects with something to draw in them are walked: one that gains its first picture late
// still draws in scene order, and one moved under a switched-off parent and back is followed.
TEST_F(SceneRendering, ThePicturesOfObjectsMadeOrMovedLaterDrawInSceneOrder) {
    Object& early = scene_.Make("Early");
    Object& later = scene_.Make("Later");
    for (Object* o : {&early, &later}) o->SetPosition({-2, 1});
    // Later gets its sprite first on purpose: the drawing must go by the order of the objects, not
    // by the order in which their sprites were added. Both stand at the same height, so height
    // does not decide it.
    scene_.Add<Sprite>(later).image = "hero";
    scene_.Add<Sprite>(early).image = "hero";
    early.Find<Sprite>()->tint = {0, 0, 1, 1};
    later.Find<Sprite>()->tint.a = 0.5f;  // shows the earlier one through it: both are drawn
    Build();
    std::vector<const SpriteDraw*> drawn = At({-2, 1});
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(Near(drawn[0]->tint, {0, 0, 1, 1})) << "the earlier object first";
    // Off stands at the origin, unturned, so Later's place is (-2, 1) both under it and at the top
    // level, and the same lookup serves before and after the move.
    later.SetParent(&Find("Off"));
    Build();
    EXPECT_EQ(At({-2, 1}).size(), 1u) << "under a switched-off parent";
    later.SetParent(nullptr);
    scene_.scene().Remove(early);
    scene_.Frames(1);
    Build();
    drawn = At({-2, 1});
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(Near(drawn[0]->tint, {1, 1, 1, 0.5f})) << "back at the top level, the removed one gone";
}

// The frame keeps what it looked up for a sprite and a pop-up, and looks again once the names
// or the text change; a kept pop-up lays out exactly as the text laid out afresh.
TEST_F(SceneRendering, ASpriteOrPopUpThatChangesIsLookedUpAgain) {
    // This first build makes the renderer look up the names and lay out the text. Without it there
    // would be nothing kept to go stale, and the checks below would prove little.
    Build();
    Sprite& hero = *Find("Hero").Find<Sprite>();
    hero.clip = "idle";
    hero.layer = DrawLayer::Effects;
    Label& popup = *Find("Popup").Find<Label>();
    popup.text = "7";
    Build();
    ASSERT_EQ(At({1, 2}).size(), 1u);
    EXPECT_EQ(At({1, 2})[0]->region.x, atlas_->Find("hero", "idle", 0)->pixels.x);
    EXPECT_EQ(At({1, 2})[0]->layer, DrawLayer::Effects);

    std::vector<ScreenQuad> fresh;
    font_->Layout("7", LabelTextStyle(popup, popup.fontSize * view_.PixelsPerUnit()), view_.WorldToScreen({0, 3}),
                  kFontTexture, fresh);
    // Pop-ups are drawn before the interface, so the first quad with the font's texture starts the
    // pop-up. The length check after it keeps the indexing inside the list.
    const auto first = std::find_if(list_.interface.begin(), list_.interface.end(),
                                    [](const ScreenQuad& q) { return q.texture == kFontTexture; });
    ASSERT_GE(list_.interface.end() - first, static_cast<std::ptrdiff_t>(fresh.size()));
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(first[static_cast<std::ptrdiff_t>(i)].min, fresh[i].min) << i;
        EXPECT_EQ(first[static_cast<std::ptrdiff_t>(i)].size, fresh[i].size) << i;
    }
    EXPECT_EQ(fresh.size(), 9u) << "one glyph and its eight rim copies";

    // An unknown name is kept as well: two builds leave one message, where looking it up afresh
    // would log on every frame.
    hero.image = "nobody";
    Build();
    Build();
    EXPECT_TRUE(At({1, 2}).empty());
    EXPECT_EQ(scene_.Log().size(), 1u) << "reported once";
}

TEST_F(SceneRendering, TheInterfaceDrawsInSceneOrderParentsFirst) {
    Build();
    const Color panel{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    const std::vector<ScreenQuad> slices = Tinted(panel);
    EXPECT_EQ(slices.size(), 9u) << "a bordered sprite is 9-sliced";
    const ScreenRect box = Bounds(slices);
    // The panel is centred on the 540 by 960 screen: 270 - 100 = 170 and 480 - 50 = 430.
    EXPECT_EQ(box.min, Vec2(170, 430));
    EXPECT_EQ(box.size, Vec2(200, 100));
    const int order[] = {FirstTinted(panel), FirstTinted({0, 1, 0, 1}), FirstTinted({32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1}),
                         FirstTinted({1, 1, 1, 1}), FirstTinted({224 / 255.0f, 224 / 255.0f, 1, 1}), FirstTinted({0, 0, 1, 1})};
    // Needed beside the sorting check: a colour that was never drawn gives -1, and at the front of
    // the array that would still count as sorted.
    for (int i : order) EXPECT_GE(i, 0);
    EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)))
        << "panel, its title, the bar, the button, its label, then the second canvas";
    const std::vector<ScreenQuad> title = Tinted({0, 1, 0, 1});
    EXPECT_NEAR(Bounds(title).min.x + Bounds(title).size.x / 2, 270, 3) << "centred in its rectangle";
}

TEST_F(SceneRendering, ASliderFillIsAsWideAsItsValueAndShadedLeftToRight) {
    Build();
    const Color fill{64 / 255.0f, 192 / 255.0f, 64 / 255.0f, 1};
    // A gradient quad has its darker shade in tint and the full colour in tintRight, so Tinted(),
    // which looks at tint alone, would not find the fill.
    const std::vector<ScreenQuad> quads = [&] {
        std::vector<ScreenQuad> out;
        for (const ScreenQuad& q : list_.interface)
            if (q.gradient && Near(q.tintRight, fill)) out.push_back(q);
        return out;
    }();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].size, Vec2(90, 10)) << "half of 180 at value 5 of 10";
    EXPECT_EQ(quads[0].min.x, 10);
    EXPECT_LT(quads[0].tint.g, fill.g) << "darker at its left end";
    EXPECT_GT(quads[0].tint.g, 0);
    EXPECT_TRUE(Tinted({32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1}).size() == 1 &&
                !Tinted({32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1})[0].gradient) << "the bar behind it is flat";
}

TEST_F(SceneRendering, AHeldButtonDrawsDarkerAndSmallerWithItsLabelAndPressedPicture) {
    Build();
    const Color label{224 / 255.0f, 224 / 255.0f, 1, 1};
    const ScreenRect up = Bounds(Tinted({1, 1, 1, 1}));
    const ScreenRect upText = Bounds(Tinted(label));
    // Set directly, with no frame run before the next build, so no input handling comes between
    // the flag and what is drawn.
    Find("Canvas/Press").Find<Button>()->pressed = true;
    Build();
    const float s = kPressedShade;
    // The button's own colour is white, so once shaded each channel is simply the shade itself.
    // The same nine slices are expected as when it is up.
    const std::vector<ScreenQuad> held = Tinted({s, s, s, 1});
    ASSERT_EQ(held.size(), 9u);
    const ScreenRect down = Bounds(held);
    EXPECT_NEAR(down.size.x, up.size.x * kPressedSize, 0.01f);
    EXPECT_NEAR(down.size.y, up.size.y * kPressedSize, 0.01f);
    EXPECT_NEAR(down.min.x + down.size.x / 2, up.min.x + up.size.x / 2, 0.01f) << "shrunk about its centre";
    EXPECT_NEAR(down.min.y + down.size.y / 2, up.min.y + up.size.y / 2, 0.01f);
    // The first slice is the one that starts at the picture's corner, so its region's x and y
    // equal those of the whole "down" picture.
    const PixelRect pressed = atlas_->Find("frame", "down", 0)->pixels;
    EXPECT_TRUE(held[0].region.x == pressed.x && held[0].region.y == pressed.y) << "the art's \"down\" picture";
    const std::vector<ScreenQuad> text = Tinted({label.r * s, label.g * s, label.b * s, 1});
    ASSERT_EQ(text.size(), 2u) << "the label is held down with its button";
    EXPECT_LT(Bounds(text).size.x, upText.size.x);
    EXPECT_TRUE(Tinted(label).empty());
}

TEST_F(SceneRendering, AMissingPictureIsReportedOnceAndSkipped) {
    scene_.Log();
    // Built twice below, as a single build could not show that the message is not repeated. The
    // message must name both the picture and the object, which is what someone mending a scene
    // needs to find it.
    Find("Low").Find<Sprite>()->image = "nosuch";
    Build();
    Build();
    const std::vector<std::string> log = scene_.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("\"nosuch\""), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("Low"), std::string::npos) << log[0];
    EXPECT_TRUE(At({1, -1}).empty());
}

}  // namespace
}  // namespace ember::test

namespace ember::test {
namespace {

// The showcase's promise: every picture of the world (all but the interface's own) is on its
// portrait screen. A sprite added to the art without a place in the showcase fails here.
TEST(Showcase, DrawsEveryWorldPictureOnThePortraitScreen) {
    std::vector<std::string> problems;
    const SpriteSheet sheet = LoadSpriteFolder(std::string(EMBER_DATA_DIR) + "/sprites", problems);
    Atlas atlas;
    ASSERT_TRUE(atlas.Build(sheet, problems));
    TestScene scene;
    ASSERT_TRUE(scene.engine().LoadScene("showcase", problems)) << (problems.empty() ? "" : problems[0]);
    scene.Frames(20);
    // The showcase is drawn without a font, since only world sprites are checked here.
    SceneRenderer renderer({&atlas, 1, nullptr, 2});
    DrawList list;
    renderer.Build(*scene.engine().ActiveScene(), list);
    // A picture counts as drawn when some sprite's region starts at its corner in the atlas. The
    // list leaves out what lies outside the view, so being in it means being on screen.
    auto drawn = [&](const PixelRect& r) {
        for (const SpriteDraw& s : list.sprites)
            if (s.region.x == r.x && s.region.y == r.y) return true;
        return false;
    };
    for (const SpriteDef& def : sheet.sprites) {
        if (def.file.find("interface") != std::string::npos) continue;
        bool shown = false;
        // One frame of any clip is enough. Once it is found, shown stops the inner loop for the
        // remaining clips as well.
        for (const SpriteClip& clip : def.clips)
            for (int f = 0; f < int(clip.frames.size()) && !shown; ++f)
                shown = drawn(atlas.Find(def.name, clip.name, f)->pixels);
        EXPECT_TRUE(shown) << def.name << " (" << def.file << ") is not on the showcase's screen";
    }
    EXPECT_TRUE(scene.Log().empty()) << "a picture the atlas lacks";
}

// A spark burst and a number kept as effect records draw as the template copies they stand
// for (a burst copy played at once, a pop-up copy with its number written), frame by frame,
// except the burst's picture once its clip has played: then it draws nothing.
TEST_F(SceneRendering, EffectsDrawAsTheCopiesTheyStandForUntilTheirPictureHasPlayed) {
    // A twin of the fixture's scene with a renderer of its own. Both scenes must go through the
    // same steps in the same order, one frame, then the burst, then the number: spark speeds lie
    // between 1 and 2 and positions are compared exactly, so any difference in how they are chosen
    // would show.
    TestScene copies(kScene);
    SceneRenderer copiesRenderer({atlas_, kAtlasTexture, font_, kFontTexture});
    DrawList copiesList;
    copies.Frames(1);
    scene_.Frames(1);
    Scene& c = copies.scene();
    {
        const HandleScope in(c);
        c.Instantiate(c.FindTemplate("Sparks"), {2, -2})->Find<ParticleEffect>()->Play();
        c.Instantiate(c.FindTemplate("Rising"), {-2, 2})->Find<Label>()->text = "7";
    }
    Scene& e = scene_.scene();
    const HandleScope in(e);
    e.Effects().Play(e.FindTemplate("Sparks"), {2, -2}, {1, true});
    e.Effects().Play(e.FindTemplate("Rising"), {-2, 2}, {1}, 7, "7");
    const auto same = [](const SpriteDraw& a, const SpriteDraw& b) {
        // Exact equality, not Near(): an effect record has to arrive at the very same values as
        // the objects it replaces.
        return a.region.x == b.region.x && a.region.y == b.region.y && a.position == b.position && a.size == b.size &&
               a.tint == b.tint && a.layer == b.layer && a.sortY == b.sortY;
    };
    int pictureFrames = 0;
    // Thirty frames are 0.6 seconds, longer than the sparks' 0.5 and the number's 0.4, so the way
    // both effects end is compared too.
    for (int frame = 0; frame < 30; ++frame) {
        copies.Frames(1);
        scene_.Frames(1);
        copiesRenderer.Build(c, copiesList);
        Build();
        std::vector<SpriteDraw> expected = copiesList.sprites;
        // The "pop" clip plays once, so the copy's sprite holds its last frame after 0.2 seconds,
        // while the record stops drawing its picture. From then on that one sprite is taken out of
        // what is expected, found by its position and its pink tint, whose green is 192/255, about
        // 0.75.
        const bool played = e.Effects().Bursts()[0].clipTime * 10 >= 2;  // two frames at ten a second
        if (played) {
            const auto pic = std::find_if(expected.begin(), expected.end(), [](const SpriteDraw& d) {
                return d.layer == DrawLayer::Effects && d.tint.g < 0.9f && d.position == Vec2(2, -2);
            });
            ASSERT_NE(pic, expected.end()) << "the copy still shows its last frame, frame " << frame;
            expected.erase(pic);
        }
        pictureFrames += !played;
        ASSERT_EQ(list_.sprites.size(), expected.size()) << "frame " << frame;
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(same(list_.sprites[i], expected[i])) << "frame " << frame << " sprite " << i;
        // The numbers' glyphs (the interface's own fade in time of its own).
        const auto glyphs = [](const DrawList& l) {
            std::vector<ScreenQuad> out;
            for (const ScreenQuad& q : l.interface)
                if (q.texture == kFontTexture) out.push_back(q);
            return out;
        };
        const std::vector<ScreenQuad> got = glyphs(list_), wanted = glyphs(copiesList);
        ASSERT_EQ(got.size(), wanted.size()) << "frame " << frame;
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            EXPECT_EQ(got[i].min, wanted[i].min) << "frame " << frame;
            EXPECT_EQ(got[i].tint, wanted[i].tint) << "frame " << frame;
        }
    }
    // Two frames at ten a second last 0.2 seconds, about 10 steps of 0.02. The loose limits allow
    // for rounding in the summed time, yet fail if the picture never shows or never goes.
    EXPECT_GT(pictureFrames, 5);
    EXPECT_LT(pictureFrames, 12);
}

// Sprites piled on one spot: of those that draw the same picture at the same pixels at full
// strength, only the newest (on top) is kept; another picture, or one that lets what lies under
// it show, is kept with it.
TEST_F(SceneRendering, APileOfTheSamePictureDrawsOnlyTheNewestOfIt) {
    std::vector<Sprite*> pile;
    for (int i = 0; i < 40; ++i) {
        Object& o = scene_.Make("Pile" + std::to_string(i));
        o.SetPosition({3, 3});
        pile.push_back(&scene_.Add<Sprite>(o));
        pile.back()->image = "hero";
        pile.back()->clip = "run";
        pile.back()->tint = {1, 0, 0, 1};
    }
    // The newest differs from the rest only in tint. Tint does not make it another picture, so it
    // still hides the 39 red ones beneath it.
    pile.back()->tint = {0, 0, 1, 1};
    Build();
    std::vector<const SpriteDraw*> drawn = At({3, 3});
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->tint, (Color{0, 0, 1, 1})) << "the newest";
    // At two frames a second 0.6 seconds gives frame 1, so pile[10] no longer matches the others
    // and survives. With pile[39] half clear, pile[38] is the newest at full strength and hides
    // the other red ones with its frame, which leaves 10, 38 and 39, in that order.
    pile[10]->clipTime = 0.6f;  // another frame of the clip
    pile[39]->tint.a = 0.5f;    // the newest shows the one under it
    Build();
    drawn = At({3, 3});
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0]->tint, (Color{1, 0, 0, 1}));
    EXPECT_NE(drawn[0]->region.x, drawn[1]->region.x) << "the other frame";
    EXPECT_EQ(drawn[2]->tint.a, 0.5f);
}

}  // namespace
}  // namespace ember::test
