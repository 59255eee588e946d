// The GL ES 2 renderer drawing offscreen (SDL's offscreen driver, EGL through Mesa), read back
// pixel by pixel: what the CPU tests cannot see — orientation, blending, draw order on screen,
// the flip, and the 16-bit index path. Its own test program: the unit tests link no GL.
#include <gtest/gtest.h>

#include <random>

#include "platform/device/device.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/text.h"

namespace ember::test {
namespace {

constexpr int kSize = 64;  // pixels on each side; the camera shows 2 × 2 units: 32 pixels a unit

// One device and one renderer serve all the tests here, so textures added by one test stay for the
// next; the camera and the draw list belong to each test.
class OffscreenRender : public ::testing::Test {
protected:
    // The device is opened first because the renderer needs its GL context. If either step fails,
    // renderer_ stays null and error_ keeps the reason, which SetUp then reports for each test.
    static void SetUpTestSuite() {
        DeviceOptions options;
        options.offscreen = true;
        options.audio = false;
        options.width = options.height = kSize;
        std::vector<std::string> warnings;
        device_ = OpenDevice(options, error_, warnings).release();
        if (device_) {
            renderer_ = new GlRenderer;
            if (!renderer_->Init(error_)) {
                delete renderer_;
                renderer_ = nullptr;
            }
        }
    }
    // Reverse order of creation: the renderer goes while the device it draws on still exists.
    // Deleting a null pointer does nothing, so a failed setup needs no case of its own.
    static void TearDownTestSuite() {
        delete renderer_;
        delete device_;
        renderer_ = nullptr;
        device_ = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test reaches Draw with
        // a null renderer.
        ASSERT_NE(renderer_, nullptr) << "offscreen drawing is not available: " << error_;
        camera_.viewport = device_->DrawableSize();
        camera_.shortSide = 2;
        list_.Clear();
        list_.background = {0, 0, 0, 1};
    }

    // The pixel at (x, y) counted from the bottom-left corner, as screen space counts.
    static const std::uint8_t* Pixel(const Image& frame, int x, int y) {
        // Image rows run from the top, so y is turned over: in a 64 × 64 frame (2, 2) reads row
        // 61, byte (61 × 64 + 2) × 4 = 15624. The pointer is into the frame and lasts only as long
        // as it does.
        return &frame.rgba[(std::size_t(frame.height - 1 - y) * std::size_t(frame.width) + std::size_t(x)) * 4];
    }
    // Allows 2 steps of 255 per channel for rounding, and leaves alpha unchecked.
    static void ExpectColour(const Image& frame, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                             const char* what) {
        const std::uint8_t* p = Pixel(frame, x, y);
        EXPECT_NEAR(p[0], r, 2) << what;
        EXPECT_NEAR(p[1], g, 2) << what;
        EXPECT_NEAR(p[2], b, 2) << what;
    }
    Image Draw() {
        renderer_->Draw(list_, camera_);
        return renderer_->ReadFrame();
    }
    // One unit wide and high, centred on `at`. World (x, y) lands on pixel (32 + 32x, 32 + 32y),
    // so a square reaches 16 pixels each way from there. sortY follows the position, which lets a
    // lower square cover a higher one.
    SpriteDraw Square(Vec2 at, Color tint, DrawLayer layer = DrawLayer::World) {
        SpriteDraw s;
        s.position = at;
        s.tint = tint;
        s.layer = layer;
        s.sortY = at.y;
        return s;
    }

    static Device* device_;
    static GlRenderer* renderer_;
    static std::string error_;
    CameraView camera_;
    DrawList list_;
};

Device* OffscreenRender::device_ = nullptr;
GlRenderer* OffscreenRender::renderer_ = nullptr;
std::string OffscreenRender::error_;

TEST_F(OffscreenRender, ScreenSpaceStartsAtTheBottomLeftAndTheInterfaceCoversTheWorld) {
    list_.sprites.push_back(Square({0, 0}, {0, 0, 1, 1}));  // the middle 32 × 32 pixels, blue
    ScreenQuad corner;
    corner.min = {0, 0};
    corner.size = {40, 8};
    corner.tint = {1, 0, 0, 1};
    list_.interface.push_back(corner);
    Image frame = Draw();
    ASSERT_EQ(frame.width, kSize);
    ExpectColour(frame, 2, 2, 255, 0, 0, "the interface quad sits in the bottom-left corner");
    ExpectColour(frame, 2, 60, 0, 0, 0, "not the top-left");
    ExpectColour(frame, 32, 32, 0, 0, 255, "the sprite fills the middle");
    ExpectColour(frame, 35, 18, 0, 0, 255, "the sprite's lower edge");
    ExpectColour(frame, 35, 4, 255, 0, 0, "the interface in front of the world");
    EXPECT_EQ(Pixel(frame, 10, 10)[3], 255) << "screenshots are opaque";
}

TEST_F(OffscreenRender, TheLowerSpriteAndTheHigherLayerAreInFront) {
    // Both insertion orders must give the same picture, which shows that sorting decides what is
    // in front and not the order of the list.
    for (bool reversed : {false, true}) {
        list_.Clear();
        // The green square covers about x 16 to 48 and y 26 to 58, the blue one x 22 to 54 and y
        // 16 to 48. Pixel (36, 30) is in both, while (28, 52) is above the blue one's top.
        SpriteDraw high = Square({0, 0.3f}, {0, 1, 0, 1});
        SpriteDraw low = Square({0.2f, 0}, {0, 0, 1, 1});
        list_.sprites = reversed ? std::vector<SpriteDraw>{low, high} : std::vector<SpriteDraw>{high, low};
        list_.sprites.push_back(Square({-0.5f, -0.9f}, {1, 1, 0, 1}, DrawLayer::Effects));
        list_.sprites.push_back(Square({-0.4f, -0.5f}, {1, 0, 1, 1}));  // lower than the effect's y, but the world
        Image frame = Draw();
        ExpectColour(frame, 36, 30, 0, 0, 255, "where both overlap, the lower one shows");
        ExpectColour(frame, 28, 52, 0, 255, 0, "the higher one above it");
        ExpectColour(frame, 16, 9, 255, 255, 0, "an effect covers the world whatever its height");
    }
}

TEST_F(OffscreenRender, FlipMirrorsTheTexelsAndTintsBlendPremultiplied) {
    // Two texels stretched over 32 pixels give 16 each, so the left sprite changes colour at x =
    // 16 and the right one at x = 48. The pixels read lie 6 away from those edges.
    Image halves{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}};  // red left, green right
    TextureId texture = renderer_->AddTexture(halves, TextureFilter::Pixels);
    SpriteDraw s = Square({-0.5f, 0}, kWhite);
    s.texture = texture;
    s.region = {0, 0, 2, 1};
    list_.sprites.push_back(s);
    // The list holds copies, so changing s now leaves the unflipped sprite as it was pushed.
    s.position = {0.5f, 0};
    s.flipX = true;
    list_.sprites.push_back(s);
    // Spans y from about 42 up, clear of the row at 32. At (32, 60) it covers only the background:
    // 0.5 × 255 + 0.5 × 0 = 127.5, within the tolerance of 128.
    list_.sprites.push_back(Square({0, 0.8f}, {1, 1, 1, 0.5f}, DrawLayer::Effects));  // half white over black
    Image frame = Draw();
    ExpectColour(frame, 10, 32, 255, 0, 0, "unflipped: red on the left");
    ExpectColour(frame, 22, 32, 0, 255, 0, "green on the right");
    ExpectColour(frame, 42, 32, 0, 255, 0, "flipped: green on the left");
    ExpectColour(frame, 54, 32, 255, 0, 0, "red on the right");
    ExpectColour(frame, 32, 60, 128, 128, 128, "half-transparent white over black is mid grey");
}

// A 16-bit index reaches 65,536 vertices, and at four a quad that is 16,384 quads; 20,000
// therefore split into 16,384 and 3,616.
TEST_F(OffscreenRender, TheShortIndexPathDrawsTheSameFrameInSeveralDraws) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> place(-1, 1), unit(0, 1);
    for (int i = 0; i < 20000; ++i) {
        // Overlapping quads at alpha 0.6 make the result depend on drawing order, so a quad lost,
        // repeated or moved at the split would change the pixels.
        SpriteDraw s = Square({place(rng), place(rng)}, {unit(rng), unit(rng), unit(rng), 0.6f});
        s.size = {0.1f, 0.1f};
        list_.sprites.push_back(s);
    }
    Image wide = Draw();
    GlRenderer narrow;
    std::string error;
    ASSERT_TRUE(narrow.Init(error)) << error;
    narrow.ForceNarrowIndices();
    narrow.Draw(list_, camera_);
    EXPECT_EQ(narrow.LastDrawCalls(), 2) << "20,000 quads: more than 16,384 in one 16-bit draw";
    // Compared byte for byte, without a tolerance: both frames come from the same list, camera and
    // GL.
    EXPECT_TRUE(narrow.ReadFrame().rgba == wide.rgba);
}

TEST_F(OffscreenRender, TextDrawsItsGlyphsWhereTheLayoutPutsThem) {
    Font font;
    std::string error;
    ASSERT_TRUE(font.Load(std::string(EMBER_BUILD_DATA_DIR) + "/" + kDefaultFontFile, error)) << error;
    TextureId glyphs = renderer_->AddTexture(font.Atlas(), TextureFilter::Smooth);
    TextStyle style;
    style.size = 24;
    style.align = TextAlign::Left;
    // Layout appends its quads to the interface list in screen pixels, so their places can be
    // compared directly with the frame that is read back.
    font.Layout("II", style, {4, 20}, glyphs, list_.interface);
    Image frame = Draw();
    const ScreenQuad& stroke = list_.interface[0];
    int x = int(stroke.min.x + stroke.size.x / 2), y = int(stroke.min.y + stroke.size.y / 2);
    EXPECT_GT(Pixel(frame, x, y)[0], 200) << "the middle of the first I's stroke is lit";
    ExpectColour(frame, 40, y, 0, 0, 0, "nothing right of the text");
}

}  // namespace
}  // namespace ember::test
