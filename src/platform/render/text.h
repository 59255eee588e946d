// Text in the interface and over the world: glyphs of one font baked once into a texture at a
// large size (stb_truetype), scaled down per label, laid out into screen quads with alignment,
// word wrapping, and a dark outline or drop shadow that keeps it readable over the forest.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/public/components/text_align.h"
#include "platform/render/draw_list.h"
#include "platform/render/image.h"

namespace ember {

struct TextStyle {
    float size = 32;  // pixels: the height of a line
    Color color;
    TextAlign align = TextAlign::Centre;
    float outline = 0;  // pixels of dark rim around every glyph; 0: none
    Color outlineColor{0.06f, 0.05f, 0.04f, 0.9f};
    Vec2 shadow;  // pixels the drop shadow is offset by (y up: {2, -2} is down and right); zero: none
    Color shadowColor{0, 0, 0, 0.55f};
    float wrapWidth = 0;  // pixels: longer lines break at spaces; 0: only at '\n'
};

// A text broken into lines and glyphs at one size and wrap width: everything Font::Layout works
// out before it places anything. A caller that draws the same text frame after frame (a damage
// pop-up rising) shapes it once and lays the shape out wherever it stands.
struct ShapedText {
    struct Glyph {
        PixelRect region;  // in the font's atlas
        Vec2 size;         // pixels
        // Pixels, at the shaped size: the kerning before it, its offset from the pen (x right,
        // y down from the baseline) and its advance.
        float kerning = 0;
        Vec2 offset;
        float advance = 0;
        bool drawn = false;  // a space has an advance but no picture
    };
    struct Line {
        std::size_t first = 0;  // into glyphs
        std::size_t count = 0;
        float width = 0;
    };
    float size = 0;
    float ascent = 0;  // pixels from the top of a line to its baseline
    std::vector<Line> lines;
    std::vector<Glyph> glyphs;
    Vec2 extent;  // what Font::Measure tells
};

// The font file the game ships in its build's data folder.
inline constexpr const char* kDefaultFontFile = "fonts/DejaVuSans-Bold.ttf";

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads a TrueType file and bakes its glyphs (printable ASCII and Latin-1). On failure
    // `error` says why and the font stays empty (measures 0, lays out nothing).
    bool Load(const std::string& path, std::string& error);
    bool LoadFromMemory(std::vector<unsigned char> ttf, std::string& error);
    bool Loaded() const { return baked_ != nullptr; }

    // The baked glyphs: white, coverage in alpha. Upload with smooth filtering: labels scale it.
    const Image& Atlas() const;

    // The lines `text` is laid out in: split at '\n', and at spaces to fit style.wrapWidth (a
    // word longer than the width keeps a line of its own). Views into `text`.
    std::vector<std::string_view> Lines(std::string_view text, const TextStyle& style) const;
    // Pixels from the first glyph's pen position to the end of the last advance, kerning
    // included, at a line height of `size` pixels.
    float LineWidth(std::string_view line, float size) const;
    // Width of the widest line and height of all lines, in pixels (outline and shadow not
    // counted).
    Vec2 Measure(std::string_view text, const TextStyle& style) const;

    // Appends the quads of `text` on `texture` (where Atlas() was uploaded): the shadow, then
    // the outline, then the glyphs. `at`: x is where every line starts, centres or ends by the
    // alignment; y is the middle of the block of lines.
    void Layout(std::string_view text, const TextStyle& style, Vec2 at, TextureId texture,
                std::vector<ScreenQuad>& out) const;

    // The same in two halves: `text` shaped at style.size and style.wrapWidth, then laid out
    // with the rest of `style` (the same size).
    void Shape(std::string_view text, const TextStyle& style, ShapedText& out) const;
    void Layout(const ShapedText& shaped, const TextStyle& style, Vec2 at, TextureId texture,
                std::vector<ScreenQuad>& out) const;

private:
    struct Baked;
    std::unique_ptr<Baked> baked_;
};

}  // namespace ember
