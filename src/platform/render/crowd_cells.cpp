/*
 * Sets up the grid of counters over the view and finds the squares of many points at once; cell
 * numbers belong to the latest Reset only.
 */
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
    // Uses `perUnit_`, so that must be set first. An 11.2-unit span with 0.5-unit squares gives
    // 22.4, rounded up to 23 columns; an empty view still gets one.
    cols_ = count(visible.max.x - visible.min.x);
    rows_ = count(visible.max.y - visible.min.y);
    lastCol_ = static_cast<float>(cols_ - 1);
    lastRow_ = static_cast<float>(rows_ - 1);
    cap_ = cap;
    taken_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), 0);
}

void CrowdCells::CellsOf(std::span<const Vec2> at, std::uint32_t* cells) const {
    // Its numbers held apart from the cells written, which the compiler cannot tell from them.
    const Vec2 origin = origin_;
    const float perUnit = perUnit_, lastCol = lastCol_, lastRow = lastRow_;
    const int cols = cols_;
    for (std::size_t i = 0; i < at.size(); ++i) cells[i] = CellOf(at[i], origin, perUnit, cols, lastCol, lastRow);
}

}  // namespace ember
