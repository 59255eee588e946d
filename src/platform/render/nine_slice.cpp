#include "platform/render/nine_slice.h"

namespace ember {

namespace {

// One axis cut at the borders: picture pixel offsets (start, start + near border, end − far
// border, end) and the matching distances along the screen rectangle from its near edge.
struct Cuts {
    int picture[4];
    float screen[4];
};

Cuts CutAxis(int start, int length, int nearBorder, int farBorder, float screenLength, float pixelScale) {
    float nearPx = float(nearBorder) * pixelScale;
    float farPx = float(farBorder) * pixelScale;
    float fit = nearPx + farPx > screenLength && nearPx + farPx > 0 ? screenLength / (nearPx + farPx) : 1;
    nearPx *= fit;
    farPx *= fit;
    return {{start, start + nearBorder, start + length - farBorder, start + length},
            {0, nearPx, screenLength - farPx, screenLength}};
}

}  // namespace

void AddNineSlice(const ScreenQuad& whole, const int border[4], float pixelScale,
                  std::vector<ScreenQuad>& out) {
    const PixelRect& r = whole.region;
    Cuts xs = CutAxis(r.x, r.w, border[0], border[2], whole.size.x, pixelScale);
    // Picture rows run top to bottom, screen y bottom to top: rows are measured from the top.
    Cuts ys = CutAxis(r.y, r.h, border[1], border[3], whole.size.y, pixelScale);
    float top = whole.min.y + whole.size.y;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            ScreenQuad part = whole;
            part.region = {xs.picture[column], ys.picture[row],
                           xs.picture[column + 1] - xs.picture[column],
                           ys.picture[row + 1] - ys.picture[row]};
            part.min = {whole.min.x + xs.screen[column], top - ys.screen[row + 1]};
            part.size = {xs.screen[column + 1] - xs.screen[column], ys.screen[row + 1] - ys.screen[row]};
            if (part.region.w <= 0 || part.region.h <= 0 || part.size.x <= 0 || part.size.y <= 0) continue;
            out.push_back(part);
        }
    }
}

}  // namespace ember
