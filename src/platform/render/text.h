// Text in the interface and over the world: glyphs of one font baked once into a texture at a
// large size (stb_truetype), scaled down per label, laid out into screen quads with alignment,
// word wrapping, and a dark outline or drop shadow that keeps it readable over the forest.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/image.h"
#include "platform/text_align.h"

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

private:
    struct Baked;
    std::unique_ptr<Baked> baked_;
};

}  // namespace ember
