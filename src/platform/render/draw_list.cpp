#include "platform/render/draw_list.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace ember {

namespace {

constexpr int kIndexBits = 24;
constexpr std::uint64_t kIndexMask = (std::uint64_t(1) << kIndexBits) - 1;

// Higher y must sort first: a float's bits made to compare as unsigned numbers, then reversed.
std::uint32_t DescendingKey(float y) {
    std::uint32_t bits = std::bit_cast<std::uint32_t>(y);
    std::uint32_t ascending = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    return ~ascending;
}

// Layer, then height, then the order of adding (so that equal keys never swap between frames).
std::uint64_t SortKey(const SpriteDraw& s, std::uint32_t index) {
    return (std::uint64_t(s.layer) << (32 + kIndexBits)) |
           (std::uint64_t(DescendingKey(s.sortY)) << kIndexBits) | index;
}

}  // namespace

WorldRect SpriteBounds(const SpriteDraw& s) {
    // The picture relative to its pivot, y up.
    float left = -s.pivot.x * s.size.x;
    float right = left + s.size.x;
    float top = s.pivot.y * s.size.y;
    float bottom = top - s.size.y;
    if (s.flipX) {
        std::swap(left, right);
        left = -left;
        right = -right;
    }
    if (s.rotation != 0) {
        float r = std::sqrt(std::max(left * left, right * right) + std::max(top * top, bottom * bottom));
        return {s.position - Vec2{r, r}, s.position + Vec2{r, r}};
    }
    return {s.position + Vec2{left, bottom}, s.position + Vec2{right, top}};
}

const std::vector<std::uint32_t>& DrawOrder::Sort(const std::vector<SpriteDraw>& sprites,
                                                  const WorldRect& view) {
    keys_.clear();
    std::size_t count = std::min<std::size_t>(sprites.size(), kIndexMask + 1);
    for (std::size_t i = 0; i < count; ++i) {
        if (SpriteBounds(sprites[i]).Overlaps(view)) keys_.push_back(SortKey(sprites[i], std::uint32_t(i)));
    }
    std::sort(keys_.begin(), keys_.end());
    order_.resize(keys_.size());
    for (std::size_t i = 0; i < keys_.size(); ++i) order_[i] = std::uint32_t(keys_[i] & kIndexMask);
    return order_;
}

}  // namespace ember
