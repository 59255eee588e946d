/*
 * Lays out and paints a labelled sheet of sprite clips in two passes. The first gives each clip
 * with frames a cell, wrapping rows, because the image's height is known only once all cells are
 * placed. The second paints over a checkerboard, label first and then the frames. Drawing is
 * clipped to the sheet, so whatever is too wide is cropped.
 */
#include "platform/render/contact_sheet.h"

#include <algorithm>
#include <cstring>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace ember {
namespace {

constexpr int kMargin = 12;
constexpr int kLabelScale = 2;  // the built-in font is 7 pixels high: doubled to read easily
constexpr int kLabelHeight = 12 * kLabelScale;

// Overwrites all four channels of a box whose right and bottom edges are exclusive. A box wholly
// outside the image becomes an empty range and draws nothing.
void Fill(Image& image, int x0, int y0, int x1, int y1, const std::uint8_t rgba[4]) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, image.width), y1 = std::min(y1, image.height);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) std::memcpy(&image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4], rgba, 4);
    }
}

void Label(Image& image, int x, int y, const std::string& text) {
    // Static to keep 60000 bytes off the stack, and shared by all calls, so only one label can be
    // drawn at a time. It holds 937 quads.
    static char buffer[60000];
    std::string copy = text;
    const int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer, sizeof buffer);
    static const std::uint8_t ink[4] = {235, 225, 200, 255};
    for (int q = 0; q < quads; ++q) {
        float v[4][4];
        // Each quad is four vertices of 16 bytes: x, y, z as floats, then four colour bytes, which
        // land in the last column and are not read. Vertices 0 and 2 are opposite corners, enough
        // for an upright box.
        std::memcpy(v, buffer + q * 64, sizeof v);
        const auto px = [&](float f) { return static_cast<int>(f) * kLabelScale; };
        Fill(image, x + px(v[0][0]), y + px(v[0][1]), x + px(v[2][0]), y + px(v[2][1]), ink);
    }
}

// Draws the frame `zoom` times larger; transparent pixels leave the background showing.
void Enlarge(Image& sheet, const Image& frame, int x, int y, int zoom) {
    for (int fy = 0; fy < frame.height; ++fy) {
        for (int fx = 0; fx < frame.width; ++fx) {
            const std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(fy) * frame.width + fx) * 4];
            if (p[3] == 0) continue;
            for (int dy = 0; dy < zoom; ++dy) {
                for (int dx = 0; dx < zoom; ++dx) {
                    const int sx = x + fx * zoom + dx, sy = y + fy * zoom + dy;
                    if (sx < 0 || sy < 0 || sx >= sheet.width || sy >= sheet.height) continue;
                    std::uint8_t* q = &sheet.rgba[(static_cast<std::size_t>(sy) * sheet.width + sx) * 4];
                    // Blends by the source's alpha: 200 at alpha 128 over 40 gives (25600 + 5080)
                    // / 255 = 120. The sheet's own alpha is left at 255.
                    for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>((p[c] * p[3] + q[c] * (255 - p[3])) / 255);
                }
            }
        }
    }
}

// Points into the caller's sprites, which must outlive the drawing pass.
struct Cell {
    const SpriteDef* sprite;
    const SpriteClip* clip;
    int x = 0, y = 0, w = 0, h = 0;
};

}  // namespace

Image ContactSheet(const std::vector<const SpriteDef*>& sprites, int zoom, int width) {
    std::vector<Cell> cells;
    int x = kMargin, y = kMargin, rowHeight = 0;
    for (const auto* sprite : sprites) {
        for (const auto& clip : sprite->clips) {
            if (clip.frames.empty()) continue;
            const auto& f = clip.frames[0];
            const std::string label = sprite->name + "/" + clip.name;
            // Space is reckoned from the first frame's width: four frames 16 wide at zoom 4 take 4
            // * (64 + 6) = 280 pixels.
            const int framesWidth = static_cast<int>(clip.frames.size()) * (f.width * zoom + kMargin / 2);
            const int w = std::max(framesWidth, stb_easy_font_width(const_cast<char*>(label.c_str())) * kLabelScale);
            const int h = kLabelHeight + f.height * zoom;
            // Wraps only when the row already holds a cell; one wider than the sheet therefore
            // stays on its own row instead of leaving an empty one above.
            if (x + w > width - kMargin && x > kMargin) x = kMargin, y += rowHeight + kMargin, rowHeight = 0;
            cells.push_back({sprite, &clip, x, y, w, h});
            x += w + kMargin * 2;
            rowHeight = std::max(rowHeight, h);
        }
    }
    // The last row's height is added here because only wrapping adds it above. With no cells the
    // sheet is two margins, 24 pixels, high.
    Image sheet{width, std::max(y + rowHeight + kMargin, 1), {}};
    sheet.rgba.resize(static_cast<std::size_t>(sheet.width) * sheet.height * 4);
    const std::uint8_t dark[4] = {24, 34, 28, 255}, light[4] = {34, 46, 36, 255};
    for (int ty = 0; ty < sheet.height; ty += 8) {
        for (int tx = 0; tx < sheet.width; tx += 8) Fill(sheet, tx, ty, tx + 8, ty + 8, ((tx + ty) / 8) % 2 ? dark : light);
    }
    for (const auto& cell : cells) {
        Label(sheet, cell.x, cell.y, cell.sprite->name + "/" + cell.clip->name);
        int fx = cell.x;
        for (const auto& frame : cell.clip->frames) {
            Enlarge(sheet, frame, fx, cell.y + kLabelHeight, zoom);
            fx += frame.width * zoom + kMargin / 2;
        }
    }
    return sheet;
}

}  // namespace ember
