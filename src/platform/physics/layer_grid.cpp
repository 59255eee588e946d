#include "platform/physics/layer_grid.h"

#include <algorithm>
#include <cmath>

namespace ember::physics {

namespace {

// Cells never get smaller than this (world units), so colliders of size 0 do not make a grid of
// millions of cells.
constexpr float kSmallestCell = 0.25f;
// At most this many cells per entry: a layer spread over the whole map gets coarser cells
// instead of a huge, mostly empty grid.
constexpr float kCellsPerEntry = 2;

}  // namespace

void LayerGrid::Build() {
    const std::size_t n = entries_.size();
    centres_.resize(n);
    reaches_.resize(n);
    tags_.resize(n);
    hits_.resize(n);
    if (n == 0) return;
    sameReach_ = minReach_ == maxReach_;

    // A cell as wide as the largest outline keeps each query to a few cells per side.
    const Vec2 size = high_ - low_;
    const float area = std::max(size.x, kSmallestCell) * std::max(size.y, kSmallestCell);
    const float sparse = std::sqrt(area / (kCellsPerEntry * static_cast<float>(entries_.size())));
    const float cell = std::max({2 * maxReach_, kSmallestCell, sparse});
    inverseCell_ = 1 / cell;
    origin_ = low_;
    columns_ = static_cast<int>(size.x * inverseCell_) + 1;
    rows_ = static_cast<int>(size.y * inverseCell_) + 1;

    // Counting sort by cell: count, turn counts into starts, then place.
    cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    cellOf_.resize(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Vec2 c = entries_[i].centre;
        cellOf_[i] = static_cast<std::uint32_t>(Row(c.y) * columns_ + Column(c.x));
        ++cellStart_[cellOf_[i] + 1];
    }
    for (std::size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t at = fill_[cellOf_[i]]++;
        centres_[at] = entries_[i].centre;
        reaches_[at] = entries_[i].reach;
        tags_[at] = entries_[i].tag;
    }
}

}  // namespace ember::physics
