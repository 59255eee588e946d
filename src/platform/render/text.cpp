/*
 * Bakes a font file into one glyph atlas, then turns UTF-8 text into textured screen quads that
 * sample it. Loading checks the bytes, packs the glyphs at a fixed line height of 64 pixels and
 * stores the result in baked_, which the const methods read. Laying out goes from text to lines,
 * from lines to code points, and from each code point to a kerning step, a packed glyph and a
 * quad. Until a load succeeds, LineWidth returns 0, Layout appends nothing and Atlas returns an
 * empty image.
 */
#include "platform/render/text.h"

#include <fstream>
#include <iterator>

// The one place stb_truetype's code is compiled. Its own code trips our warnings, not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace ember {

namespace {

// Glyphs are baked once with lines this many pixels high; labels scale them (mostly down, with
// the texture's mipmaps keeping small text smooth).
constexpr float kBakedLineHeight = 64;
constexpr int kAtlasSize = 1024;
// Pixels between glyphs in the atlas, so that scaled-down mipmap levels do not bleed.
constexpr int kGlyphPadding = 4;
constexpr int kFirstCodepoint = 32;  // space
// 224 slots, code points 32 to 255; a glyph's index is its code point minus 32, so 233 sits at
// 201.
constexpr int kCodepointCount = 256 - kFirstCodepoint;  // printable ASCII and Latin-1
constexpr int kReplacement = '?';

// Decodes one UTF-8 sequence at `i` and moves past it; malformed bytes read as one '?' each.
int NextCodepoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte matches no pattern and gets 0. The caller must ensure i < s.size().
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + std::size_t(length) > s.size()) {
        ++i;
        return kReplacement;
    }
    // Keeps only the lead byte's payload bits. For C3 A9 the mask is 0x1F, leaving 3; the loop
    // then makes 3 << 6 | 0x29 = 233.
    int cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
        unsigned char c = byte(i + std::size_t(k));
        // Moves past the lead byte alone, so what follows is decoded afresh: C3 41 reads as '?'
        // and then 'A'.
        if ((c & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += std::size_t(length);
    return cp;
}

// stb_truetype trusts the file it reads: a truncated or foreign file would make it read past
// the end. The table directory is checked here, every table inside the file.
bool TableDirectoryFits(const std::vector<unsigned char>& f) {
    // Font files store numbers high byte first. Neither reader checks bounds, so the size tests
    // below must come before the reads they cover.
    auto u16 = [&](std::size_t at) { return std::size_t(f[at] << 8 | f[at + 1]); };
    auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
    if (f.size() < 12) return false;
    std::size_t version = u32(0);
    if (version != 0x00010000 && version != 0x74727565 /* "true" */ && version != 0x4F54544F /* "OTTO" */)
        return false;
    std::size_t tables = u16(4);
    // The directory is a 12-byte header and 16 bytes per table; this test keeps every record read
    // in the loop inside the file.
    if (12 + tables * 16 > f.size()) return false;
    for (std::size_t t = 0; t < tables; ++t) {
        std::size_t record = 12 + t * 16;
        std::size_t offset = u32(record + 8), length = u32(record + 12);
        // Compared by subtraction because offset + length could wrap where size_t is 32 bits; the
        // first test keeps the subtraction from going below zero.
        if (offset > f.size() || length > f.size() - offset) return false;
    }
    return true;
}

// An empty file counts as a failure too.
bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

}  // namespace

// info points into the buffer of ttf, so the two must live together and ttf must not change once
// the font is initialised.
struct Font::Baked {
    std::vector<unsigned char> ttf;  // stb_truetype reads kerning from it while laying out
    stbtt_fontinfo info{};
    float fontScale = 0;  // font units to baked pixels
    float ascent = 0;     // baked pixels from a line's top to its baseline
    stbtt_packedchar glyphs[kCodepointCount]{};
    Image atlas;

    const stbtt_packedchar& Glyph(int cp) const {
        // Only the picture and its advance fall back to '?'; Kerning is still asked with the
        // original code point.
        if (cp < kFirstCodepoint || cp >= kFirstCodepoint + kCodepointCount) cp = kReplacement;
        return glyphs[cp - kFirstCodepoint];
    }
    float Kerning(int previous, int cp) const {
        // A previous of 0 marks the start of a line, where there is no pair to kern.
        return previous ? float(stbtt_GetCodepointKernAdvance(&info, previous, cp)) * fontScale : 0;
    }
};

Font::Font() = default;
Font::~Font() = default;

bool Font::Load(const std::string& path, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, bytes)) {
        error = "cannot read the font file " + path;
        return false;
    }
    if (!LoadFromMemory(std::move(bytes), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool Font::LoadFromMemory(std::vector<unsigned char> ttf, std::string& error) {
    // Everything is built in a local object, so a failed load leaves baked_ as it was.
    auto baked = std::make_unique<Baked>();
    baked->ttf = std::move(ttf);
    const unsigned char* data = baked->ttf.data();
    if (!TableDirectoryFits(baked->ttf) || !stbtt_InitFont(&baked->info, data, 0)) {
        error = "not a TrueType font";
        return false;
    }
    // Maps ascent minus descent to 64 pixels: with 1900 and -500 units the scale is 64 / 2400, and
    // the ascent comes to about 50.7 baked pixels.
    baked->fontScale = stbtt_ScaleForPixelHeight(&baked->info, kBakedLineHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&baked->info, &ascent, &descent, &gap);
    baked->ascent = float(ascent) * baked->fontScale;

    std::vector<unsigned char> coverage(std::size_t(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pack;
    bool packed = stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, kGlyphPadding, nullptr) &&
                  stbtt_PackFontRange(&pack, data, 0, kBakedLineHeight, kFirstCodepoint, kCodepointCount,
                                      baked->glyphs);
    stbtt_PackEnd(&pack);
    if (!packed) {
        error = "its glyphs do not fit the text atlas";
        return false;
    }
    Image& atlas = baked->atlas;
    atlas.width = atlas.height = kAtlasSize;
    atlas.rgba.assign(coverage.size() * 4, 255);
    // Colour stays white even where coverage is 0, so smooth filtering blends alpha without
    // darkening glyph edges.
    for (std::size_t i = 0; i < coverage.size(); ++i) atlas.rgba[i * 4 + 3] = coverage[i];
    // Replaces any earlier font, which ends the life of the image a previous Atlas() call referred
    // to.
    baked_ = std::move(baked);
    return true;
}

const Image& Font::Atlas() const {
    static const Image empty;
    return baked_ ? baked_->atlas : empty;
}

float Font::LineWidth(std::string_view line, float size) const {
    if (!baked_) return 0;
    float width = 0;
    int previous = 0;
    for (std::size_t i = 0; i < line.size();) {
        int cp = NextCodepoint(line, i);
        width += baked_->Kerning(previous, cp) + baked_->Glyph(cp).xadvance;
        previous = cp;
    }
    // The sum is in baked pixels and scaled once: 128 baked pixels at size 32 make 64.
    return width * size / kBakedLineHeight;
}

std::vector<std::string_view> Font::Lines(std::string_view text, const TextStyle& style) const {
    std::vector<std::string_view> lines;
    std::size_t paragraphStart = 0;
    while (true) {
        std::size_t paragraphEnd = std::min(text.find('\n', paragraphStart), text.size());
        std::string_view paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        std::size_t lineStart = 0;
        std::size_t fitEnd = std::string_view::npos;  // end of the last word that fits the line
        // With wrapWidth 0 the loop is skipped and the paragraph stays whole.
        for (std::size_t wordStart = 0; style.wrapWidth > 0 && wordStart < paragraph.size();) {
            std::size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
            float width = LineWidth(paragraph.substr(lineStart, wordEnd - lineStart), style.size);
            // Each candidate is measured from lineStart, inner spaces included. If "aa bb" fits
            // but "aa bb cc" does not, "aa bb" is pushed and "cc" starts the next line, dropping
            // the space between. fitEnd is unset only at a paragraph's first word, which has
            // nothing before it to break off.
            if (width > style.wrapWidth && fitEnd != std::string_view::npos) {
                lines.push_back(paragraph.substr(lineStart, fitEnd - lineStart));
                lineStart = wordStart;
            }
            fitEnd = wordEnd;
            wordStart = paragraph.find_first_not_of(' ', wordEnd);
            if (wordStart == std::string_view::npos) break;
        }
        lines.push_back(paragraph.substr(lineStart));
        // Tested after the push, so empty text gives one empty line and "a\n" gives "a" and an
        // empty line.
        if (paragraphEnd == text.size()) break;
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

Vec2 Font::Measure(std::string_view text, const TextStyle& style) const {
    float width = 0;
    std::vector<std::string_view> lines = Lines(text, style);
    for (std::string_view line : lines) width = std::max(width, LineWidth(line, style.size));
    return {width, float(lines.size()) * style.size};
}

void Font::Layout(std::string_view text, const TextStyle& style, Vec2 at, TextureId texture,
                  std::vector<ScreenQuad>& out) const {
    if (!baked_) return;
    float scale = style.size / kBakedLineHeight;
    // Collected apart from `out` because the shadow and outline copies must be appended before the
    // glyphs they are made from.
    std::vector<ScreenQuad> glyphs;
    std::vector<std::string_view> lines = Lines(text, style);
    // Screen y counts up, so the top lies half the block above at.y: three lines of size 20 around
    // y 100 start at 130 and step down.
    float top = at.y + float(lines.size()) * style.size * 0.5f;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        float width = LineWidth(lines[n], style.size);
        float pen = style.align == TextAlign::Left ? at.x : style.align == TextAlign::Centre ? at.x - width * 0.5f : at.x - width;
        float baseline = top - float(n) * style.size - baked_->ascent * scale;
        int previous = 0;
        for (std::size_t i = 0; i < lines[n].size();) {
            int cp = NextCodepoint(lines[n], i);
            pen += baked_->Kerning(previous, cp) * scale;
            previous = cp;
            const stbtt_packedchar& g = baked_->Glyph(cp);
            // A space has no area and gets no quad, but the pen still advances below.
            if (g.x1 > g.x0 && g.y1 > g.y0) {
                ScreenQuad q;
                q.texture = texture;
                q.region = {g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0};
                // The baked offsets count down from the baseline; the screen counts up.
                q.size = {float(q.region.w) * scale, float(q.region.h) * scale};
                // With yoff -40, a baked height of 40 and scale 0.5, the bottom edge is baseline +
                // 20 - 20, exactly on the baseline.
                q.min = {pen + g.xoff * scale, baseline - g.yoff * scale - q.size.y};
                q.tint = style.color;
                glyphs.push_back(q);
            }
            pen += g.xadvance * scale;
        }
    }
    auto copies = [&](Vec2 offset, Color color) {
        for (ScreenQuad q : glyphs) {
            q.min += offset;
            q.tint = color;
            out.push_back(q);
        }
    };
    if (style.shadow != Vec2{}) copies(style.shadow, style.shadowColor);
    if (style.outline > 0) {
        // Eight copies around the glyph make a rim as wide as `outline` in every direction.
        float d = style.outline;
        // 0.7071 is about 1/√2, so diagonal copies move as far as straight ones: an outline of 2
        // shifts by 1.41 on each axis.
        float e = d * 0.7071f;
        for (Vec2 o : {Vec2{d, 0}, Vec2{-d, 0}, Vec2{0, d}, Vec2{0, -d}, Vec2{e, e}, Vec2{-e, e}, Vec2{e, -e}, Vec2{-e, -e}})
            copies(o, style.outlineColor);
    }
    out.insert(out.end(), glyphs.begin(), glyphs.end());
}

}  // namespace ember
