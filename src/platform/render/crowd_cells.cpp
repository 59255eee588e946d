#include "platform/render/crowd_cells.h"

#include <algorithm>
#include <cmath>

namespace ember {

void CrowdCells::Reset(const WorldRect& visible, float cell, std::uint8_t cap) {
    origin_ = visible.min;
    perUnit_ = 1 / cell;
    const auto count = [&](float span) {
        return std::clamp(static_cast<int>(std::ceil(span * perUnit_)), 1, 4096);
    };
    cols_ = count(visible.max.x - visible.min.x);
    rows_ = count(visible.max.y - visible.min.y);
    cap_ = cap;
    taken_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), 0);
}

bool CrowdCells::Take(Vec2 at) {
    const auto index = [&](float v, float from, int n) {
        const float place = (v - from) * perUnit_;
        return place >= 0 ? std::min(static_cast<int>(std::min(place, 4096.0f)), n - 1) : 0;  // NaN: 0 too
    };
    std::uint8_t& taken = taken_[static_cast<std::size_t>(index(at.y, origin_.y, rows_) * cols_ +
                                                          index(at.x, origin_.x, cols_))];
    if (taken >= cap_) return false;
    ++taken;
    return true;
}

}  // namespace ember
