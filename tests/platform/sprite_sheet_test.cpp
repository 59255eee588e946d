/*
 * Feeds short sprite texts to the parser and compares what comes out: pixels, pivots, clips and
 * scales for good input, the exact problem text with file and line for bad input. Problems are
 * collected in a list the caller passes in, and a sprite that has one is left out of the sheet
 * while its neighbours stay. Loading a folder is tried on files written to a temporary place,
 * where a duplicate is found across files. Choosing a frame by time needs no sheet and has its own
 * table. At the end the game's own sprite files go through the same loader.
 */
#include "platform/render/sprite_sheet.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace ember {
namespace {

// The name is fixed because it is part of each problem text: the tests expect "test.sprites:5:
// ..." word for word.
SpriteSheet Parse(const std::string& text, std::vector<std::string>& problems) {
    SpriteSheet sheet;
    ParseSprites(text, "test.sprites", sheet, problems);
    return sheet;
}

// Four bytes a pixel, row after row from the top. In an image 3 wide, the pixel at x 2, y 1 starts
// at byte (1 * 3 + 2) * 4 = 20. Nothing checks the range, so x and y must lie inside the image.
std::array<int, 4> PixelAt(const Image& image, int x, int y) {
    const auto* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

constexpr const char* kTwoFrames = R"(# a comment
color r ff0000
color g 00ff0080   # half-transparent green
scale 8

sprite blob
pivot center
clip walk 4 loop
  r.g  .r.
  rrr  grg   # two frames side by side

  ...  ...
  rgr  rgr
clip stand 0
  .r.
)";

TEST(SpriteSheet, ReadsPaletteFramesAndBands) {
    std::vector<std::string> problems;
    const auto sheet = Parse(kTwoFrames, problems);
    ASSERT_TRUE(problems.empty()) << problems[0];
    const auto* blob = sheet.Find("blob");
    ASSERT_NE(blob, nullptr);
    // The scale line stands before the first sprite, so it holds for the file, and the sprite
    // takes it over without a line of its own.
    EXPECT_EQ(blob->pixelsPerUnit, 8);
    EXPECT_EQ(blob->file, "test.sprites");
    EXPECT_EQ(blob->line, 6);
    ASSERT_EQ(blob->clips.size(), 2u);

    const auto& walk = blob->clips[0];
    EXPECT_EQ(walk.name, "walk");
    EXPECT_EQ(walk.fps, 4);
    EXPECT_TRUE(walk.loop);
    // Two frames in the first band, two more below the blank line, in reading order.
    ASSERT_EQ(walk.frames.size(), 4u);
    for (const auto& frame : walk.frames) {
        EXPECT_EQ(frame.width, 3);
        // A row is 3 pixels of 4 bytes, 12 in all, so the 24 bytes of a frame make 2 rows.
        EXPECT_EQ(frame.height, frame.rgba.size() / 12);
    }
    EXPECT_EQ(walk.frames[0].height, 2);
    EXPECT_EQ(PixelAt(walk.frames[0], 0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(walk.frames[0], 1, 0), (std::array<int, 4>{0, 0, 0, 0}));
    // The colour g is 00ff0080, and its last pair, hex 80, is an alpha of 128. A colour of six
    // digits such as r gets 255, and a dot gives four zeros.
    EXPECT_EQ(PixelAt(walk.frames[0], 2, 0), (std::array<int, 4>{0, 255, 0, 128}));
    EXPECT_EQ(PixelAt(walk.frames[1], 0, 1), (std::array<int, 4>{0, 255, 0, 128}));
    // Frame 3 is the right one of the second band, with the rows "..." and "rgr", so its middle
    // pixel in row 1 is g.
    EXPECT_EQ(PixelAt(walk.frames[3], 1, 1), (std::array<int, 4>{0, 255, 0, 128}));
    // "center" is half of the 3 by 2 frame in pixels, so it may fall in the middle of a pixel.
    EXPECT_EQ(walk.pivot, Vec2(1.5f, 1));

    EXPECT_TRUE(blob->clips[1].loop);  // no mode given: loops
    EXPECT_EQ(blob->clips[1].fps, 0);
}

TEST(SpriteSheet, PivotDefaultsToTheFeetAndTakesPixels) {
    std::vector<std::string> problems;
    const auto sheet = Parse("color a 102030\n"
                             "sprite feet\nclip idle 1\n aaaa\n aaaa\n aaaa\n"
                             "sprite grip\npivot 1 2.5\nborder 1 0 1 2\nscale 32\nclip held 1 once\n aaaa\n aaaa\n aaaa\n",
                             problems);
    ASSERT_TRUE(problems.empty()) << problems[0];
    // With no pivot line it is the middle of the bottom edge: the frame is 4 wide and 3 high, y
    // counts downwards, which gives (2, 3).
    EXPECT_EQ(sheet.Find("feet")->clips[0].pivot, Vec2(2, 3));
    const auto* grip = sheet.Find("grip");
    EXPECT_EQ(grip->clips[0].pivot, Vec2(1, 2.5f));
    EXPECT_FALSE(grip->clips[0].loop);
    EXPECT_EQ(grip->pixelsPerUnit, 32);
    // No scale line applies to this sprite, so 16 is the default.
    EXPECT_EQ(sheet.Find("feet")->pixelsPerUnit, 16);  // a sprite's scale is its own
    EXPECT_EQ((std::array<int, 4>{grip->border[0], grip->border[1], grip->border[2], grip->border[3]}),
              (std::array<int, 4>{1, 0, 1, 2}));
}

// The sprite with its own colour stands between two without one. The first shows that the file's
// palette applies at all, the last that it is back in force once the blue sprite ends.
TEST(SpriteSheet, SpriteColoursOverrideTheFilePaletteForThatSpriteOnly) {
    std::vector<std::string> problems;
    const auto sheet = Parse("color a ff0000\n"
                             "sprite red\nclip c 1\n a\n"
                             "sprite blue\ncolor a 0000ff\nclip c 1\n a\n"
                             "sprite red2\nclip c 1\n a\n",
                             problems);
    ASSERT_TRUE(problems.empty()) << problems[0];
    EXPECT_EQ(PixelAt(sheet.Find("red")->clips[0].frames[0], 0, 0)[0], 255);
    EXPECT_EQ(PixelAt(sheet.Find("blue")->clips[0].frames[0], 0, 0)[2], 255);
    EXPECT_EQ(PixelAt(sheet.Find("red2")->clips[0].frames[0], 0, 0)[0], 255);
}

struct BadInput {
    // Becomes the test's name, so it must be unique in the table and made of letters and digits
    // only.
    const char* what;
    const char* text;
    const char* problem;  // the whole first problem: file, line and what is wrong
};

class SpriteSheetProblems : public testing::TestWithParam<BadInput> {};

TEST_P(SpriteSheetProblems, NamesFileLineAndWhatIsWrong) {
    std::vector<std::string> problems;
    const auto sheet = Parse(GetParam().text, problems);
    ASSERT_FALSE(problems.empty());
    // Only the first problem is compared, as one mistake may bring others after it.
    EXPECT_EQ(problems[0], GetParam().problem);
    EXPECT_EQ(sheet.Find("bad"), nullptr) << "a sprite with a problem is left out";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpriteSheetProblems,
    testing::Values(
        BadInput{"UnknownPaletteCharacter", "color a 000000\nsprite bad\nclip c 1\n aa\n aq\n",
                 "test.sprites:5: unknown palette character 'q'"},
        BadInput{"RaggedRow", "color a 000000\nsprite bad\nclip c 1\n aaa\n aa\n",
                 "test.sprites:5: ragged row: 2 pixels wide, the rows above 3"},
        BadInput{"RaggedRowInSecondFrame", "color a 000000\nsprite bad\nclip c 1\n aa aa\n aa a\n",
                 "test.sprites:5: frame 2: ragged row: 1 pixels wide, the rows above 2"},
        BadInput{"FramesSideBySideDisagree", "color a 000000\nsprite bad\nclip c 1\n aa aa\n aa\n",
                 "test.sprites:5: row has 1 frames side by side, the rows above 2"},
        BadInput{"FramesOfDifferentSizes", "color a 000000\nsprite bad\nclip c 1\n aa aa\n aa aa\n\n aa\n",
                 "test.sprites:7: frame 3 of clip 'c' is 2x1, its first frame 2x2"},
        BadInput{"DuplicateSprite", "color a 000000\nsprite twin\nclip c 1\n a\nsprite twin\nclip c 1\n a\n",
                 "test.sprites:5: duplicate sprite 'twin' (first at test.sprites:2)"},
        BadInput{"DuplicateClip", "color a 000000\nsprite bad\nclip c 1\n a\nclip c 2\n a\n",
                 "test.sprites:5: duplicate clip 'c' in sprite 'bad'"},
        BadInput{"DuplicateFileColour", "color a 000000\ncolor a 111111\n",
                 "test.sprites:2: duplicate colour 'a'"},
        BadInput{"DuplicateSpriteColour", "sprite bad\ncolor a 000000\ncolor a 111111\nclip c 1\n a\n",
                 "test.sprites:3: duplicate colour 'a' in sprite 'bad'"},
        BadInput{"BadColour", "sprite bad\ncolor a 12345g\nclip c 1\n a\n",
                 "test.sprites:2: '12345g' is not a colour (RRGGBB or RRGGBBAA)"},
        BadInput{"DotIsTransparent", "sprite bad\ncolor . 123456\nclip c 1\n .\n",
                 "test.sprites:2: '.' cannot be a palette character"},
        BadInput{"BadFps", "color a 000000\nsprite bad\nclip c fast\n a\n",
                 "test.sprites:3: expected 'clip NAME FPS [loop|once]' (FPS 0 or more)"},
        BadInput{"BadLoopMode", "color a 000000\nsprite bad\nclip c 4 forever\n a\n",
                 "test.sprites:3: expected 'clip NAME FPS [loop|once]' (FPS 0 or more)"},
        BadInput{"BadScale", "color a 000000\nsprite bad\nscale 0\nclip c 1\n a\n",
                 "test.sprites:3: expected 'scale N' with N pixels per world unit, above 0"},
        BadInput{"BadPivot", "color a 000000\nsprite bad\npivot feet\nclip c 1\n a\n",
                 "test.sprites:3: expected 'pivot bottom', 'pivot center' or 'pivot X Y' (pixels)"},
        BadInput{"BorderLargerThanFrame", "color a 000000\nsprite bad\nborder 2\nclip c 1\n aaa\n aaa\n aaa\n",
                 "test.sprites:4: border of sprite 'bad' is larger than its frames (3x3)"},
        BadInput{"RowOutsideAClip", "color a 000000\nsprite bad\n aa\nclip c 1\n a\n",
                 "test.sprites:3: unknown keyword 'aa' (pixel rows belong under a clip line)"},
        BadInput{"ClipBeforeSprite", "clip c 1\nsprite bad\n",
                 "test.sprites:1: 'clip' before any sprite"},
        BadInput{"ClipWithoutFrames", "sprite bad\nclip c 1\n",
                 "test.sprites:2: clip 'c' has no frames"},
        BadInput{"SpriteWithoutClips", "sprite bad\n",
                 "test.sprites:1: sprite 'bad' has no clips"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SpriteSheet, ABadSpriteLeavesTheOthersAndReportsEveryProblem) {
    std::vector<std::string> problems;
    const auto sheet = Parse("color a 000000\n"
                             "sprite good\nclip c 1\n a\n"
                             "sprite bad\nclip c 1\n q\nclip d 1\n aa\n a\n"
                             "sprite alsogood\nclip c 1\n a\n",
                             problems);
    // Both problems lie in the one bad sprite, in different clips: after the first the parser
    // reads on, so that a single run shows them both. The sprite that follows must still be read
    // as usual.
    EXPECT_EQ(problems, (std::vector<std::string>{"test.sprites:7: unknown palette character 'q'",
                                                  "test.sprites:10: ragged row: 1 pixels wide, the rows above 2"}));
    EXPECT_NE(sheet.Find("good"), nullptr);
    EXPECT_NE(sheet.Find("alsogood"), nullptr);
    EXPECT_EQ(sheet.Find("bad"), nullptr);
}

TEST(SpriteSheet, GarbageNeverCrashesAndStopsAfterAFewProblems) {
    std::string garbage = "sprite x\nclip c 1\n";
    // 37 and 255 share no factor, so i * 37 % 255 + 1 goes through each value from 1 to 255 within
    // 255 rounds, line feed and '#' included, and never gives 0. 500 rounds are nearly twice that.
    for (int i = 0; i < 500; ++i) garbage += std::string(1, static_cast<char>(i * 37 % 255 + 1)) + "\xff\x01 \t#\n";
    // The zero bytes need the explicit length; as a plain C string they would end at the first one
    // and add nothing.
    garbage += std::string("\0\0\0", 3) + "color\ncolor ab\nscale\nclip\npivot 1\nborder -1\nsprite\n";
    std::vector<std::string> problems;
    Parse(garbage, problems);
    EXPECT_FALSE(problems.empty());
    // The bound includes the closing line saying that the rest is not read, which has to be the
    // last one.
    EXPECT_LE(problems.size(), 21u);
    const std::string last = "too many problems, the rest of the file is not read";
    // Checked first, because the subtraction below is unsigned: a shorter text would give a huge
    // start and substr would throw. Only the end is compared, so the text may begin with a place
    // in the file.
    ASSERT_GE(problems.back().size(), last.size());
    EXPECT_EQ(problems.back().substr(problems.back().size() - last.size()), last);
}

TEST(SpriteSheet, FolderReadsEverySpritesFileAndFindsDuplicatesAcrossThem) {
    const auto dir = std::filesystem::temp_directory_path() / ("ember_sprites_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.sprites") << "color a 000000\nsprite one\nclip c 1\n a\n";
    std::ofstream(dir / "b.sprites") << "color a 000000\n\nsprite one\nclip c 1\n a\nsprite two\nclip c 1\n a\n";
    // A name without the .sprites ending must be passed over. If it were read, its sprite without
    // clips would add a problem to the list.
    std::ofstream(dir / "notes.txt") << "sprite ignored\n";
    std::vector<std::string> problems;
    const auto sheet = LoadSpriteFolder(dir.string(), problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"b.sprites:3: duplicate sprite 'one' (first at a.sprites:2)"}));
    // The first "one" stays although a duplicate of it was refused, and "two" after the duplicate
    // is read as well.
    EXPECT_EQ(sheet.sprites.size(), 2u);
    EXPECT_NE(sheet.Find("two"), nullptr);

    // Now the folder is missing, which must give one problem and no exception. The list is cleared
    // so that the count covers this second call alone.
    std::filesystem::remove_all(dir);
    problems.clear();
    LoadSpriteFolder(dir.string(), problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot read the sprite folder"), std::string::npos);
}

struct FrameAtCase {
    float fps;
    bool loop;
    int count;
    float seconds;
    int frame;
};

class FrameAt : public testing::TestWithParam<FrameAtCase> {};

// The expected frame is the whole part of seconds times fps, then brought into the clip. At 4 fps,
// 2.6 seconds give 10.4, so 10: in a loop of 4 frames that is 10 % 4 = 2, without a loop it stays
// at the last, 3.
TEST_P(FrameAt, PicksTheFrameShownAtThatTime) {
    const auto& c = GetParam();
    EXPECT_EQ(FrameIndexAt(c.fps, c.loop, c.count, c.seconds), c.frame);
}

// With 1e30 seconds the product is far beyond an int, so wrapping or holding has to come before
// the conversion. A negative time gives the first frame even in a loop, rather than counting back
// from the end.
INSTANTIATE_TEST_SUITE_P(Table, FrameAt,
                         testing::Values(FrameAtCase{4, true, 4, 0, 0},      // the start
                                         FrameAtCase{4, true, 4, 0.24f, 0},  // just before the second
                                         FrameAtCase{4, true, 4, 0.26f, 1},
                                         FrameAtCase{4, true, 4, 0.9f, 3},
                                         FrameAtCase{4, true, 4, 1.1f, 0},     // wraps
                                         FrameAtCase{4, true, 4, 2.6f, 2},     // wraps twice
                                         FrameAtCase{4, false, 4, 2.6f, 3},    // holds the last
                                         FrameAtCase{4, false, 4, 0.6f, 2},
                                         FrameAtCase{10, true, 3, 0.15f, 1},
                                         FrameAtCase{4, true, 4, -1, 0},       // before the start
                                         FrameAtCase{0, true, 4, 5, 0},        // 0 fps holds frame 1
                                         FrameAtCase{4, true, 1, 5, 0},
                                         FrameAtCase{4, true, 4, 1e30f, 0},    // no overflow
                                         FrameAtCase{4, false, 4, 1e30f, 3}));

// A designer's typo in data/sprites fails here, in the tests, not when the game starts.
TEST(SpriteData, EveryGameSpriteFileReadsCleanly) {
    std::vector<std::string> problems;
    const auto sheet = LoadSpriteFolder(std::string(EMBER_DATA_DIR) + "/sprites", problems);
    // Each problem becomes a failure of its own, so one run lists what the loader reported and not
    // just the first.
    for (const auto& problem : problems) ADD_FAILURE() << problem;
    // A folder that holds no sprites would give no problems either and pass unnoticed.
    EXPECT_GT(sheet.sprites.size(), 0u);
}

}  // namespace
}  // namespace ember
