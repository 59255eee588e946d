// Text laid out with the game's font: widths, alignment, wrapping, and the outline and shadow
// copies that keep labels readable.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/public/widgets/label.h"
#include "platform/public/widgets/ui_rect.h"
#include "platform/render/scene_interface.h"
#include "platform/render/text.h"

namespace ember::test {
namespace {

// Measures and lays out text with the real default font and checks the resulting quads. The font
// is loaded once for the suite and shared, which works because the tests only read from it. Widths
// come from the font at run time, so expectations are relations between measurements and few are
// fixed pixel counts. The last test stands outside the fixture, as it needs a font that failed to
// load.
class TextLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        font_ = new Font;
        std::string error;
        // The path comes from the build, so the suite depends on the font file having been put
        // into the build's data folder.
        ASSERT_TRUE(font_->Load(std::string(EMBER_BUILD_DATA_DIR) + "/" + kDefaultFontFile, error)) << error;
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    // The horizontal span that a layout's quads cover.
    static std::pair<float, float> Span(const std::vector<ScreenQuad>& quads) {
        // Starts inverted and far outside the coordinates used here, so the first quad sets both
        // ends. With no quads the inverted pair comes back.
        float lo = 1e9f, hi = -1e9f;
        for (const ScreenQuad& q : quads) {
            lo = std::min(lo, q.min.x);
            hi = std::max(hi, q.min.x + q.size.x);
        }
        return {lo, hi};
    }
    static Font* font_;
};

Font* TextLayout::font_ = nullptr;

TEST_F(TextLayout, WidthsGrowWithTheTextAndScaleWithTheSize) {
    const Font& f = *font_;
    EXPECT_EQ(f.LineWidth("", 32), 0);
    EXPECT_GT(f.LineWidth("WWW", 32), f.LineWidth("iii", 32)) << "a proportional font";
    EXPECT_NEAR(f.LineWidth("Survive 10:00", 64), 2 * f.LineWidth("Survive 10:00", 32), 1e-3f);
    float ab = f.LineWidth("AV", 32);
    EXPECT_LT(ab, f.LineWidth("A", 32) + f.LineWidth("V", 32)) << "the pair A-V is kerned closer";
    // "é" takes two bytes in UTF-8, so measuring byte by byte would give a different width.
    EXPECT_EQ(f.LineWidth("é", 32), f.LineWidth("e", 32)) << "Latin-1 letters are baked too";
    // The arrow lies outside Latin-1. A width unlike that of '?' shows that it was not replaced by
    // one.
    EXPECT_NE(f.LineWidth("→", 32), f.LineWidth("?", 32)) << "the cards' arrow is baked too";
    // Neither byte can occur in UTF-8, and each gives a '?' of its own.
    EXPECT_EQ(f.LineWidth("\xff\xfe", 32), f.LineWidth("??", 32)) << "malformed bytes read as '?'";
}

TEST_F(TextLayout, AlignmentPlacesEveryLineAgainstThePoint) {
    const Font& f = *font_;
    TextStyle style;
    style.size = 40;
    struct Case {
        TextAlign align;
        float left;  // where the pen starts, relative to the point
    } cases[] = {
        {TextAlign::Left, 0},
        {TextAlign::Centre, -0.5f},
        {TextAlign::Right, -1},
    };
    const char* text = "HUH";  // upright strokes: the ink spans nearly the pen's whole width
    float width = f.LineWidth(text, style.size);
    for (const Case& c : cases) {
        style.align = c.align;
        std::vector<ScreenQuad> quads;
        f.Layout(text, style, {300, 500}, 2, quads);
        ASSERT_EQ(quads.size(), 3u);
        // The 2 passed to Layout comes back as each quad's texture; the first is checked.
        EXPECT_EQ(quads[0].texture, 2);
        auto [lo, hi] = Span(quads);
        float start = 300 + c.left * width;
        // The 6 pixels leave room for the blank margin between the pen and a letter's ink at size
        // 40.
        EXPECT_NEAR(lo, start, 6) << "ink starts near the pen";
        EXPECT_NEAR(hi, start + width, 6) << "and ends near the last advance";
    }
}

TEST_F(TextLayout, LinesStackDownwardsAroundThePointsHeight) {
    const Font& f = *font_;
    TextStyle style;
    style.size = 30;
    std::vector<ScreenQuad> quads;
    // Two lines of 30 centred on 400 fill 370 to 430, so the first T's bottom edge lies above 400
    // and the second T's top edge below it.
    f.Layout("T\nT", style, {100, 400}, 1, quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_GT(quads[0].min.y, 400) << "the first line is above the middle (y up)";
    EXPECT_LT(quads[1].min.y + quads[1].size.y, 400) << "the second below it";
    EXPECT_NEAR(quads[0].min.y - quads[1].min.y, 30, 1e-3f) << "one line height apart";
    EXPECT_EQ(f.Measure("T\nT", style), Vec2(f.LineWidth("T", 30), 60));
}

TEST_F(TextLayout, WrappingBreaksAtSpacesToFitTheWidth) {
    const Font& f = *font_;
    TextStyle style;
    style.size = 20;
    // One pixel of slack keeps rounding in the measured width from deciding the break.
    style.wrapWidth = f.LineWidth("Fireball speed", 20) + 1;
    using Lines = std::vector<std::string_view>;
    // The space at the break belongs to neither line.
    EXPECT_EQ(f.Lines("Fireball speed +20%", style), (Lines{"Fireball speed", "+20%"}));
    EXPECT_EQ(f.Lines("Fireball speed", style), (Lines{"Fireball speed"})) << "an exact fit stays";
    // The final 30 is the wrap width, too narrow even for some single words at size 20.
    EXPECT_EQ(f.Lines("Unstoppableness is a long word", TextStyle{20, {}, TextAlign::Left, 0, {}, {}, {}, 30}),
              (Lines{"Unstoppableness", "is", "a", "long", "word"}))
        << "a word wider than the line keeps a line of its own, never split";
    // Explicit line breaks count beside the wrapping, and the empty line between two of them keeps
    // its place.
    EXPECT_EQ(f.Lines("Level 3\n\nBest 4:10", style), (Lines{"Level 3", "", "Best 4:10"}));
    // Zero means no wrapping, not a width into which nothing fits.
    style.wrapWidth = 0;
    EXPECT_EQ(f.Lines("a long line that never wraps without a width", style).size(), 1u);
}

TEST_F(TextLayout, ShadowAndOutlineComeFirstSoTheGlyphsStayOnTop) {
    const Font& f = *font_;
    TextStyle style;
    style.color = {1, 0.9f, 0.3f, 1};
    style.outline = 3;
    style.shadow = {2, -2};
    std::vector<ScreenQuad> plain, rimmed;
    // Without an outline or shadow, so its two quads give the positions that the offsets are
    // measured from.
    TextStyle bare;
    bare.color = style.color;
    f.Layout("Go", bare, {0, 0}, 1, plain);
    f.Layout("Go", style, {0, 0}, 1, rimmed);
    ASSERT_EQ(plain.size(), 2u);
    // Two glyphs in ten layers make 20 quads, drawn in order: 0 and 1 are the shadow, 2 to 17 the
    // outline, 18 and 19 the glyphs.
    ASSERT_EQ(rimmed.size(), 2u * (1 + 8 + 1)) << "shadow, eight outline copies, glyphs";
    EXPECT_EQ(rimmed[0].tint, style.shadowColor);
    EXPECT_EQ(rimmed[0].min, plain[0].min + style.shadow);
    EXPECT_EQ(rimmed[2].tint, style.outlineColor);
    // The first outline copy is shifted right by the outline's full width of 3.
    EXPECT_EQ(rimmed[2].min, plain[0].min + Vec2(3, 0));
    EXPECT_EQ(rimmed[18].tint, style.color);
    EXPECT_EQ(rimmed[18].min, plain[0].min) << "the glyphs themselves do not move";
}

// A label grows to the player's text size where its rectangle holds it so, as far as the
// rectangle goes where not (wrapping at spaces counts), and never below its own size.
TEST_F(TextLayout, ALabelGrowsToThePlayersTextSizeAsFarAsItsRectangleHoldsIt) {
    // Widths scale with the size, so a rectangle this wide holds the word up to 24 pixels and no
    // further.
    const float word = font_->LineWidth("Resolution", 24);  // the word at 1.2 times a size of 20
    struct Case {
        const char* text;
        Vec2 room;
        float textScale;
        float size;  // pixels, within one step of a twentieth of 20
    } const cases[] = {
        {"Resolution", {400, 40}, 1.5f, 30},   // room to spare
        {"Resolution", {400, 40}, 1, 20},      // the player's size is the label's own
        {"Resolution", {word, 40}, 1.5f, 24},  // as wide as the rectangle
        {"Resolution", {400, 25}, 1.5f, 25},   // as high
        {"Frame rate", {word, 80}, 1.5f, 30},  // on two lines
        {"Resolution", {10, 10}, 1.25f, 20},   // no room at all: the label's own size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.room.x) + " x " + std::to_string(c.room.y));
        Label label;
        label.text = c.text;
        // 10 times the scale of 2 passed below makes the label's own size 20 pixels. At a text
        // scale of 1.5 it aims for 30: a height of 25 stops it at 25, while "Frame rate" on two
        // lines needs 60 of its 80 and reaches 30.
        label.fontSize = 10;
        // One step is 20 / 20 = 1 pixel, so the size may stop up to a step short; the extra 0.01
        // absorbs rounding.
        EXPECT_NEAR(LabelPixelSize(label, {{0, 0}, c.room}, 2, c.textScale, *font_), c.size, 1.01f);
    }
}

TEST(Font, AMissingFileIsReportedAndTheFontStaysEmpty) {
    Font f;
    std::string error;
    EXPECT_FALSE(f.Load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
    // Four bytes cannot be a font. Load and LoadFromMemory both report failure by returning false
    // and leave the font unloaded.
    EXPECT_FALSE(f.LoadFromMemory({1, 2, 3, 4}, error));
    EXPECT_FALSE(f.Loaded());
    std::vector<ScreenQuad> quads;
    // An unloaded font may still be used: it draws nothing and measures zero.
    f.Layout("text", {}, {0, 0}, 1, quads);
    EXPECT_TRUE(quads.empty());
    EXPECT_EQ(f.LineWidth("text", 32), 0);
    TextAlign align = TextAlign::Left;
    // The American spelling is accepted for Centre, while an unknown name is refused by returning
    // false.
    EXPECT_TRUE(ParseEnumName("center", align));
    EXPECT_EQ(align, TextAlign::Centre);
    EXPECT_FALSE(ParseEnumName("middle", align));
}

}  // namespace
}  // namespace ember::test
