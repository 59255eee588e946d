/*
 * Packs sprite frames into one texture and answers which rectangle of it to draw. Build first
 * creates the look-up entries, then tries texture sizes in rising area until all rectangles fit,
 * and only then writes each region's position and copies its pixels. The look-up methods read what
 * Build left, so pointers they return into it hold until the next Build. Before the first Build
 * they find nothing.
 */
#include "platform/render/atlas.h"

#include <algorithm>
#include <cstring>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace ember {
namespace {

// Every frame gets one pixel of its own edge colour all around, so that a sample at the edge,
// linear or nearest, at any scale, never reaches the neighbouring frame.
constexpr int kGutter = 1;
constexpr int kWhiteSize = 2;

// Ties a source frame to the region that receives its position once packing succeeds. Both are
// borrowed, so the sheet and the look-up must stay put while placements are in use.
struct Placement {
    const Image* source;
    AtlasRegion* region;
};

// True only when every rectangle found a place, with x and y then written into `rects`. Widths and
// heights are left alone, so after a failed try the same list can go to the next size. One node
// per pixel of width lets the packer place at single-pixel precision.
bool Fits(int w, int h, std::vector<stbrp_rect>& rects) {
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
    stbrp_context context;
    stbrp_init_target(&context, w, h, nodes.data(), w);
    return stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
}

// Power-of-two sizes from the smallest that could hold `area`, near-square ones first for
// each area: phones are happiest with square textures.
std::vector<std::pair<int, int>> CandidateSizes(long long area, int maxSize) {
    std::vector<std::pair<int, int>> sizes;
    for (int w = 16; w <= maxSize; w *= 2) {
        // Heights run from half the width up to the width: 32 gives 32x16 and 32x32, while 16
        // gives 16x16 alone because of the lower bound.
        for (int h = std::max(16, w / 2); h <= w; h *= 2) {
            // Total area is only a lower bound; a size that passes here can still fail in Fits
            // because of the rectangles' shapes.
            if (static_cast<long long>(w) * h >= area) sizes.emplace_back(w, h);
        }
    }
    std::sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
        const long long areaA = static_cast<long long>(a.first) * a.second;
        const long long areaB = static_cast<long long>(b.first) * b.second;
        return areaA != areaB ? areaA < areaB : a.first == a.second;
    });
    return sizes;
}

// Transparent pixels take the colour of an opaque neighbour (their alpha stays 0), so that
// linear filtering fades an edge to transparent instead of to black.
Image BleedEdges(const Image& frame) {
    // Neighbours are read from `frame` and written to `out`, so colour spreads by exactly one
    // pixel; reading from `out` would smear it along the scan order.
    Image out = frame;
    const auto at = [&](int x, int y) { return (static_cast<std::size_t>(y) * frame.width + x) * 4; };
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (frame.rgba[at(x, y) + 3] != 0) continue;
            for (int n = 0; n < 9; ++n) {
                // n walks the 3x3 block row by row: n = 5 gives (+1, 0), the right-hand neighbour.
                // n = 4 is the pixel itself, which the alpha test below passes over.
                const int nx = x + n % 3 - 1, ny = y + n / 3 - 1;
                if (nx < 0 || ny < 0 || nx >= frame.width || ny >= frame.height) continue;
                if (frame.rgba[at(nx, ny) + 3] == 0) continue;
                std::memcpy(&out.rgba[at(x, y)], &frame.rgba[at(nx, ny)], 3);
                break;
            }
        }
    }
    return out;
}

// Copies the frame to (x, y) of the atlas and extrudes its edges into the gutter.
void Blit(const Image& frame, Image& atlas, int x, int y) {
    const Image bled = BleedEdges(frame);
    for (int gy = -kGutter; gy < frame.height + kGutter; ++gy) {
        for (int gx = -kGutter; gx < frame.width + kGutter; ++gx) {
            // Gutter positions clamp to the nearest edge pixel: in a frame 16 wide, gx = -1 reads
            // column 0 and gx = 16 reads column 15. This needs a frame of at least 1x1, which
            // Wellformed has checked for sheet frames.
            const int sx = std::clamp(gx, 0, frame.width - 1);
            const int sy = std::clamp(gy, 0, frame.height - 1);
            const auto from = (static_cast<std::size_t>(sy) * frame.width + sx) * 4;
            const auto to = (static_cast<std::size_t>(y + gy) * atlas.width + (x + gx)) * 4;
            std::memcpy(&atlas.rgba[to], &bled.rgba[from], 4);
        }
    }
}

// The signs are tested first, so a negative size never reaches the unsigned multiplication.
bool Wellformed(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

}  // namespace

bool Atlas::Build(const SpriteSheet& sheet, std::vector<std::string>& problems, int maxSize) {
    sprites_.clear();
    image_ = {};
    static const Image white{kWhiteSize, kWhiteSize, std::vector<std::uint8_t>(kWhiteSize * kWhiteSize * 4, 255)};

    // Lay out the look-up first: the regions' addresses stay put while they are filled in.
    std::vector<Placement> placements;
    bool wellformed = true;
    auto& whiteClips = sprites_[std::string(kWhite)];
    // The pixel rectangle stays empty until packing; a size of 1x1 world units lets a caller scale
    // it directly to the quad it wants.
    whiteClips.push_back({"", 0, true, {AtlasRegion{{}, {1, 1}, {0.5f, 0.5f}, {}}}});
    for (const auto& sprite : sheet.sprites) {
        if (sprite.name == kWhite) {
            problems.push_back(sprite.file + ":" + std::to_string(sprite.line) + ": '" + sprite.name +
                               "' is the atlas's own untextured region; name the sprite differently");
            wellformed = false;
            continue;
        }
        auto& clips = sprites_[sprite.name];
        clips.reserve(sprite.clips.size());
        for (const auto& clip : sprite.clips) {
            AtlasClip& out = clips.emplace_back(AtlasClip{clip.name, clip.fps, clip.loop, {}});
            // Sized in full before any region's address is taken, since growing the vector later
            // would leave the placements pointing at freed memory.
            out.frames.resize(clip.frames.size());
            for (std::size_t i = 0; i < clip.frames.size(); ++i) {
                const Image& frame = clip.frames[i];
                if (!Wellformed(frame)) {
                    problems.push_back(sprite.file + ":" + std::to_string(clip.line) + ": frame " +
                                       std::to_string(i + 1) + " of '" + sprite.name + "/" + clip.name +
                                       "' has no pixels or the wrong number of them");
                    // The frame keeps its slot with a default region, so the frames after it keep
                    // their numbers. Building goes on, which gathers every such problem in one
                    // run.
                    wellformed = false;
                    continue;
                }
                AtlasRegion& region = out.frames[i];
                // A 32x48 frame at 16 pixels per unit becomes 2x3 world units; a pivot at pixel
                // (16, 48) becomes (0.5, 1).
                region.size = Vec2(static_cast<float>(frame.width), static_cast<float>(frame.height)) /
                              sprite.pixelsPerUnit;
                region.pivot = {clip.pivot.x / static_cast<float>(frame.width),
                                clip.pivot.y / static_cast<float>(frame.height)};
                std::copy(sprite.border, sprite.border + 4, region.border);
                placements.push_back({&frame, &region});
            }
        }
    }
    placements.push_back({&white, &whiteClips[0].frames[0]});

    std::vector<stbrp_rect> rects(placements.size());
    long long area = 0;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        rects[i] = {};
        // The id leads back from a packed rectangle to its placement, whatever order the packer
        // leaves them in.
        rects[i].id = static_cast<int>(i);
        rects[i].w = placements[i].source->width + 2 * kGutter;
        rects[i].h = placements[i].source->height + 2 * kGutter;
        area += static_cast<long long>(rects[i].w) * rects[i].h;
    }
    // One 16x16 frame takes 18x18 with gutters and white takes 4x4, 340 pixels in all. 16x16 is
    // too small, 32x16 has the area but not the height, and 32x32 is the first that fits.
    for (const auto& [w, h] : CandidateSizes(area, maxSize)) {
        if (!Fits(w, h, rects)) continue;
        image_ = Image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 0)};
        for (const auto& rect : rects) {
            const auto& place = placements[static_cast<std::size_t>(rect.id)];
            // The packed rectangle includes the gutter, so the frame starts one pixel inside it;
            // Blit can then write at -1 without leaving the image.
            place.region->pixels = {rect.x + kGutter, rect.y + kGutter, place.source->width, place.source->height};
            Blit(*place.source, image_, place.region->pixels.x, place.region->pixels.y);
        }
        // False here means some sprite or frame was turned away, while everything else has been
        // packed and can be looked up.
        return wellformed;
    }

    problems.push_back("sprite atlas: " + std::to_string(placements.size()) + " frames (" + std::to_string(area) +
                       " pixels with gutters) do not fit in " + std::to_string(maxSize) + "x" +
                       std::to_string(maxSize));
    // Clearing the look-up destroys the regions that the placements and `whiteClips` refer to, so
    // the placements go too and the white entry is made afresh. The message above needs their
    // count and so comes first.
    sprites_.clear();
    placements.clear();
    auto& onlyWhite = sprites_[std::string(kWhite)];
    onlyWhite.push_back({"", 0, true, {AtlasRegion{{kGutter, kGutter, kWhiteSize, kWhiteSize}, {1, 1}, {0.5f, 0.5f}, {}}}});
    const int side = kWhiteSize + 2 * kGutter;
    image_ = Image{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4, 255)};
    return false;
}

const AtlasClip* Atlas::FindClip(std::string_view sprite, std::string_view clip) const {
    const auto it = sprites_.find(sprite);
    // If two clips share a name, the loop below returns the earlier one.
    if (it == sprites_.end() || it->second.empty()) return nullptr;
    if (clip.empty()) return &it->second.front();
    for (const auto& c : it->second) {
        if (c.name == clip) return &c;
    }
    return nullptr;
}

const AtlasRegion* Atlas::Find(std::string_view sprite, std::string_view clip, int frame) const {
    const auto* c = FindClip(sprite, clip);
    if (!c || frame < 0 || frame >= static_cast<int>(c->frames.size())) return nullptr;
    return &c->frames[static_cast<std::size_t>(frame)];
}

const AtlasRegion* Atlas::FrameAt(std::string_view sprite, std::string_view clip, float seconds) const {
    const auto* c = FindClip(sprite, clip);
    // An empty clip is turned away so that FrameIndexAt gets a count of at least 1; its result is
    // used as an index unchecked and must lie below that count.
    if (!c || c->frames.empty()) return nullptr;
    const int count = static_cast<int>(c->frames.size());
    return &c->frames[static_cast<std::size_t>(FrameIndexAt(c->fps, c->loop, count, seconds))];
}

const std::vector<AtlasClip>& Atlas::Clips(std::string_view sprite) const {
    static const std::vector<AtlasClip> none;
    const auto it = sprites_.find(sprite);
    return it == sprites_.end() ? none : it->second;
}

const AtlasRegion& Atlas::White() const {
    // Returned before any Build; being static, it outlives the call that hands out the reference.
    static const AtlasRegion none{};
    const auto* region = Find(kWhite, "", 0);
    return region ? *region : none;
}

std::vector<std::string> Atlas::SpriteNames() const {
    std::vector<std::string> names;
    for (const auto& [name, clips] : sprites_) {
        if (name != kWhite) names.push_back(name);
    }
    return names;
}

}  // namespace ember
