/*
 * Checks the packing of sprite frames into one texture, the lookups into it, the writing of PNG
 * files, and the game's own sprite folder. Most atlas tests build a sheet in memory, pass it to
 * `Build` with a list for the problems, and then read back pixels or regions. `Numbered` and
 * `Sheet` make frames whose pixels tell where they came from, and `ExpectPackedFaithfully` uses
 * that to compare the atlas with its sheet. The last test runs the same comparison on the sprites
 * loaded from disk.
 */
#include "platform/render/atlas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/render/png_file.h"

namespace ember {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Pixels lie row by row, four bytes each, so (x, y) starts at byte (y * width + x) * 4. Nothing
// checks the range: callers must keep x and y inside the image.
Pixel At(const Image& image, int x, int y) {
    Pixel p;
    std::memcpy(p.data(), &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4], 4);
    return p;
}

// A frame whose every pixel differs from every other frame's, so a misplaced copy shows.
Image Numbered(int w, int h, int seed) {
    Image image{w, h, {}};
    for (int i = 0; i < w * h; ++i) {
        // Red is the frame's seed, green and blue are the low and high byte of the pixel's index:
        // pixel 300 gets green 44 and blue 1. The seed is cut to a byte, so frames stay distinct
        // only while a sheet has at most 256 of them.
        image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(seed), static_cast<std::uint8_t>(i),
                                             static_cast<std::uint8_t>(i >> 8), 255});
    }
    return image;
}

// Sizes vary on purpose, so the packer can't rely on a uniform grid: width grows with the sprite's
// index modulo 5, height with the clip's. Sheet(7, 3, 4, 9, 13) gives 84 frames, 9 to 13 pixels
// wide and 13 to 15 high.
SpriteSheet Sheet(int sprites, int clips, int frames, int w, int h) {
    SpriteSheet sheet;
    int seed = 0;
    for (int s = 0; s < sprites; ++s) {
        SpriteDef def;
        def.name = "s" + std::to_string(s);
        for (int c = 0; c < clips; ++c) {
            SpriteClip clip;
            clip.name = "c" + std::to_string(c);
            clip.fps = 4;
            clip.pivot = {w / 2.0f, static_cast<float>(h)};
            for (int f = 0; f < frames; ++f) clip.frames.push_back(Numbered(w + s % 5, h + c, ++seed));
            def.clips.push_back(std::move(clip));
        }
        sheet.sprites.push_back(std::move(def));
    }
    return sheet;
}

// Edges that only touch don't overlap: a rectangle at x 0 of width 32 and one at x 32 pass, since
// 32 < 32 is false. Gutters may therefore lie side by side.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// One pixel more on each side, so a 30x30 frame takes 32x32.
PixelRect WithGutter(const PixelRect& r) { return {r.x - 1, r.y - 1, r.w + 2, r.h + 2}; }

// `v & (v - 1)` clears the lowest set bit, which leaves nothing of 256 but 64 of 96. Zero would
// pass that test too, hence `v > 0`.
bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Every frame in its place, pixel for pixel, with its edge pixels extruded one pixel outwards,
// and no frame's gutter touching another frame's gutter.
void ExpectPackedFaithfully(const Atlas& atlas, const SpriteSheet& sheet) {
    const Image& image = atlas.image();
    ASSERT_TRUE(PowerOfTwo(image.width) && PowerOfTwo(image.height)) << image.width << "x" << image.height;
    // The white region goes in first, so that every frame is also checked against it.
    std::vector<PixelRect> placed{WithGutter(atlas.White().pixels)};
    for (const auto& sprite : sheet.sprites) {
        for (const auto& clip : sprite.clips) {
            for (std::size_t i = 0; i < clip.frames.size(); ++i) {
                const auto* region = atlas.Find(sprite.name, clip.name, static_cast<int>(i));
                ASSERT_NE(region, nullptr) << sprite.name << "/" << clip.name << " " << i;
                const auto& frame = clip.frames[i];
                const auto r = region->pixels;
                ASSERT_EQ(r.w, frame.width);
                ASSERT_EQ(r.h, frame.height);
                // These four bounds leave room for the gutter inside the image; they also keep the
                // reads below, which run from -1 to the frame's width and height, within its
                // pixels.
                ASSERT_GE(r.x, 1);
                ASSERT_GE(r.y, 1);
                ASSERT_LE(r.x + r.w + 1, image.width);
                ASSERT_LE(r.y + r.h + 1, image.height);
                for (int y = -1; y <= r.h; ++y) {
                    for (int x = -1; x <= r.w; ++x) {
                        // Clamping maps a gutter position to the nearest edge pixel of the frame:
                        // (-1, -1) expects the frame's (0, 0).
                        const int fx = std::clamp(x, 0, r.w - 1), fy = std::clamp(y, 0, r.h - 1);
                        const Pixel want = At(frame, fx, fy), got = At(image, r.x + x, r.y + y);
                        // Transparent pixels may carry a neighbour's colour (see the bleed test).
                        ASSERT_TRUE(want[3] == 0 ? got[3] == 0 : got == want)
                            << sprite.name << "/" << clip.name << " frame " << i << " at " << x << "," << y;
                    }
                }
                // Compared before it is added itself, or each frame would overlap its own entry.
                for (const auto& other : placed) ASSERT_FALSE(Overlap(WithGutter(r), other));
                placed.push_back(WithGutter(r));
            }
        }
    }
}

TEST(Atlas, PacksEveryFrameWithExtrudedGuttersAndNoOverlap) {
    const auto sheet = Sheet(7, 3, 4, 9, 13);
    Atlas atlas;
    std::vector<std::string> problems;
    ASSERT_TRUE(atlas.Build(sheet, problems));
    EXPECT_TRUE(problems.empty());
    ExpectPackedFaithfully(atlas, sheet);
}

TEST(Atlas, TransparentEdgesTakeTheirNeighboursColourSoLinearSamplingDoesNotDarken) {
    SpriteSheet sheet;
    SpriteDef def;
    def.name = "dot";
    // One opaque pixel and two fully transparent black ones. Halfway between the first two, linear
    // sampling would mix red 200 with 0 to 100; with the colour carried over it stays 200.
    def.clips.push_back({"", 0, true, {}, {Image{3, 1, {200, 100, 50, 255, 0, 0, 0, 0, 0, 0, 0, 0}}}, 1});
    sheet.sprites.push_back(def);
    Atlas atlas;
    std::vector<std::string> problems;
    ASSERT_TRUE(atlas.Build(sheet, problems));
    const auto r = atlas.Find("dot", "", 0)->pixels;
    EXPECT_EQ(At(atlas.image(), r.x + 1, r.y), (Pixel{200, 100, 50, 0}));
    // The colour spreads by one pixel only: this one's neighbour was transparent as well, so it
    // stays black.
    EXPECT_EQ(At(atlas.image(), r.x + 2, r.y), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(At(atlas.image(), r.x - 1, r.y), (Pixel{200, 100, 50, 255}));  // the gutter
}

TEST(Atlas, TheWhiteRegionIsOpaqueWhiteGutterIncluded) {
    Atlas atlas;
    std::vector<std::string> problems;
    ASSERT_TRUE(atlas.Build(Sheet(2, 1, 2, 5, 5), problems));
    const auto& white = atlas.White();
    // Compares addresses: a lookup by the reserved name gives the very region that `White`
    // returns.
    EXPECT_EQ(&white, atlas.Find(Atlas::kWhite, "", 0));
    ASSERT_GT(white.pixels.w, 0);
    const auto r = WithGutter(white.pixels);
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) EXPECT_EQ(At(atlas.image(), x, y), (Pixel{255, 255, 255, 255}));
    }
}

TEST(Atlas, GrowsToTheSmallestPowerOfTwoAndRefusesPastTheLimit) {
    Atlas atlas;
    std::vector<std::string> problems;
    // 64 frames of 30x30 (32x32 with gutters) fill 256x256 exactly; the white region needs more.
    ASSERT_TRUE(atlas.Build(Sheet(1, 1, 64, 30, 30), problems, 2048));
    // Compares the area, so 512x256 and 256x512 both pass.
    EXPECT_EQ(atlas.image().width * atlas.image().height, 512 * 256);

    // Each frame takes 62 * 62 = 3844 pixels with its gutter, five take 19220, and the white
    // region's 16 make 19236, more than the 16384 of 128x128. The white region is the sixth frame
    // in the message.
    const auto big = Sheet(1, 1, 5, 60, 60);
    EXPECT_FALSE(atlas.Build(big, problems, 128));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "sprite atlas: 6 frames (19236 pixels with gutters) do not fit in 128x128");
    // What is left still draws untextured quads, and holds no half-packed sprite.
    EXPECT_EQ(At(atlas.image(), atlas.White().pixels.x, atlas.White().pixels.y), (Pixel{255, 255, 255, 255}));
    // The build before this one did hold `s0/c0`, so a failed build must also drop the regions of
    // the earlier one.
    EXPECT_EQ(atlas.Find("s0", "c0", 0), nullptr);
}

TEST(Atlas, RegionsCarrySizeInWorldUnitsPivotAndBorder) {
    SpriteSheet sheet;
    SpriteDef panel;
    panel.name = "panel";
    panel.pixelsPerUnit = 8;
    std::copy_n(std::array<int, 4>{3, 4, 5, 6}.begin(), 4, panel.border);
    panel.clips.push_back({"", 0, true, {6, 16}, {Numbered(24, 16, 1)}, 1});
    sheet.sprites.push_back(panel);
    Atlas atlas;
    std::vector<std::string> problems;
    ASSERT_TRUE(atlas.Build(sheet, problems));
    const auto* region = atlas.Find("panel", "", 0);
    ASSERT_NE(region, nullptr);
    // 24x16 pixels at 8 pixels per unit. The pivot goes in as pixels and comes out as a fraction
    // of the frame: 6 / 24 and 16 / 16. The border stays in pixels.
    EXPECT_EQ(region->size, Vec2(3, 2));
    EXPECT_EQ(region->pivot, Vec2(0.25f, 1));
    EXPECT_EQ((std::array<int, 4>{region->border[0], region->border[1], region->border[2], region->border[3]}),
              (std::array<int, 4>{3, 4, 5, 6}));
}

TEST(Atlas, LooksUpClipsByNameFrameAndTime) {
    auto sheet = Sheet(1, 2, 3, 4, 4);
    sheet.sprites[0].clips[1].loop = false;
    Atlas atlas;
    std::vector<std::string> problems;
    ASSERT_TRUE(atlas.Build(sheet, problems));
    EXPECT_EQ(atlas.FindClip("s0", ""), atlas.FindClip("s0", "c0"));  // no clip name: the first
    EXPECT_EQ(atlas.FindClip("s0", "c1")->frames.size(), 3u);
    // At 4 frames a second, 0.3 s is 1.2 frames in, so frame 1; 0.8 s is 3.2, which wraps past the
    // three frames to 0; 9 s is 36, held at frame 2 in the clip that doesn't loop.
    EXPECT_EQ(atlas.FrameAt("s0", "c0", 0.3f), atlas.Find("s0", "c0", 1));
    EXPECT_EQ(atlas.FrameAt("s0", "c0", 0.8f), atlas.Find("s0", "c0", 0));  // loops at 4 fps
    EXPECT_EQ(atlas.FrameAt("s0", "c1", 9.0f), atlas.Find("s0", "c1", 2));  // holds its last frame
    // Unlike `FrameAt`, `Find` neither wraps nor holds: an index outside 0 to 2 gives null.
    EXPECT_EQ(atlas.Find("s0", "c0", 3), nullptr);
    EXPECT_EQ(atlas.Find("s0", "c0", -1), nullptr);
    EXPECT_EQ(atlas.Find("s0", "nope", 0), nullptr);
    EXPECT_EQ(atlas.FrameAt("nobody", "", 0), nullptr);
    EXPECT_EQ(atlas.SpriteNames(), (std::vector<std::string>{"s0"}));
}

TEST(Atlas, ReportsMalformedFramesAndTheReservedName) {
    SpriteSheet sheet = Sheet(1, 1, 1, 4, 4);
    // The size says 4x4 but there are no pixels. The report counts frames from 1, so this one, at
    // index 1, is "frame 2".
    sheet.sprites[0].clips[0].frames.push_back(Image{4, 4, {}});
    sheet.sprites[0].file = "x.sprites";
    sheet.sprites[0].clips[0].line = 7;
    SpriteDef white;
    white.name = "white";
    white.file = "x.sprites";
    white.line = 9;
    sheet.sprites.push_back(white);
    Atlas atlas;
    std::vector<std::string> problems;
    EXPECT_FALSE(atlas.Build(sheet, problems));
    // Both problems are expected from one build, in sheet order: the first with its clip's line,
    // the second with its sprite's.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "x.sprites:7: frame 2 of 's0/c0' has no pixels or the wrong number of them",
                            "x.sprites:9: 'white' is the atlas's own untextured region; name the sprite differently"}));
    // A malformed frame doesn't cost its clip the good ones, although `Build` returns false.
    EXPECT_NE(atlas.Find("s0", "c0", 0), nullptr);
}

TEST(PngFile, WritesAPngOfTheImagesSizeAndRefusesMalformedImages) {
    // The process id keeps test runs at the same time from writing to each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("ember_atlas_" + std::to_string(::getpid()) + ".png");
    // A width of 300 needs two bytes (1 and 44), so a wrong byte order in the header would show.
    ASSERT_TRUE(WritePng(path.string(), Numbered(300, 7, 1)));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(path);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    const auto be32 = [&](std::size_t at) { return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]; };
    // Eight bytes of signature, then the chunk's length and type of four bytes each, put the width
    // at byte 16 and the height at 20.
    EXPECT_EQ(be32(16), 300);  // the header chunk's width and height
    EXPECT_EQ(be32(20), 7);
    EXPECT_FALSE(WritePng(path.string(), Image{3, 3, {}}));
    EXPECT_FALSE(WritePng("/nonexistent-folder/atlas.png", Numbered(2, 2, 1)));
}

// What the scenes draw: every sprite and clip they name must be in the atlas built from
// data/sprites, and the whole of it must fit a phone's texture.
TEST(SpriteData, TheGameAtlasHoldsEveryNamedClipAndFits) {
    std::vector<std::string> problems;
    const auto sheet = LoadSpriteFolder(std::string(EMBER_DATA_DIR) + "/sprites", problems);
    Atlas atlas;
    // The message is evaluated only if `Build` fails, and `back()` then needs at least one
    // reported problem.
    ASSERT_TRUE(atlas.Build(sheet, problems, 2048)) << problems.back();
    EXPECT_LE(atlas.image().width, 2048);
    EXPECT_LE(atlas.image().height, 2048);
    ExpectPackedFaithfully(atlas, sheet);

    const char* const kNeeded[][2] = {
        {"mage", "idle"}, {"mage", "run"}, {"mage", "death"}, {"wand", "held"},
        {"zombie_tiny", "walk"}, {"zombie", "walk"}, {"skeleton", "walk"}, {"zombie_king", "walk"},
        {"orc_tiny", "walk"}, {"orc", "walk"}, {"orc_mountain", "walk"}, {"orc_shaman", "walk"},
        {"orc_warlord", "walk"}, {"imp", "walk"}, {"demon", "walk"}, {"wraith", "float"},
        {"magma_brute", "walk"}, {"demon_lord", "walk"}, {"bear", "walk"}, {"bear", "idle"},
        {"bear", "attack"}, {"rat", "walk"}, {"deer", "run"}, {"deer", "attack"}, {"cat", "run"},
        {"cat", "attack"}, {"wolf", "run"}, {"wolf", "attack"}, {"shockwave", "burst"}, {"moon", "glow"},
        {"fireball", "fly"}, {"fireball_charged", "fly"}, {"spark", "burst"}, {"arrow", "fly"},
        {"arrow_warning", "blink"}, {"potion", "shine"}, {"blood_puddle", "pool"}, {"tree_oak", ""},
        {"tree_pine", ""}, {"tree_round", ""}, {"bush", ""}, {"bush_berries", ""}, {"fallen_trunk", ""},
        {"stump", ""}, {"grass1", ""}, {"grass2", ""}, {"grass3", ""}, {"grass4", ""}, {"ground", ""},
        {"joystick_bg", ""}, {"joystick_knob", ""}, {"panel", ""}, {"button", "up"}, {"button", "down"},
        {"bar_frame", ""}, {"card", ""}, {"icon_health", ""}, {"icon_damage", ""}, {"icon_fire_rate", ""},
        {"icon_speed", ""}, {"icon_bear", ""}, {"icon_rat", ""}, {"icon_deer", ""}, {"icon_cat", ""},
        {"icon_wolf", ""}, {"icon_pause", ""}, {"icon_play", ""}, {"icon_speed_up", ""},
        {"icon_sound_on", ""}, {"icon_sound_off", ""}, {"icon_skull", ""}, {"icon_trophy", ""},
        {"icon_star", ""}};
    // Expectations that don't stop the test, so one run names every missing clip; that is why
    // `found` is tested again before use.
    for (const auto& [sprite, clip] : kNeeded) {
        const auto* found = atlas.FindClip(sprite, clip);
        EXPECT_NE(found, nullptr) << sprite << "/" << clip;
        // Animated clips have two to four frames; scenery and icons hold one.
        if (found && found->fps > 0) {
            EXPECT_GE(found->frames.size(), 2u) << sprite << "/" << clip;
            EXPECT_LE(found->frames.size(), 4u) << sprite << "/" << clip;
        }
    }
    // Panels, buttons, bars and cards stretch: their border must be there to keep the corners.
    for (const char* sliced : {"panel", "button", "bar_frame", "card"}) {
        EXPECT_GT(atlas.Find(sliced, "", 0)->border[0], 0) << sliced;
    }
}

}  // namespace
}  // namespace ember
