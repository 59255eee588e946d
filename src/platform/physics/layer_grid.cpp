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

void LayerGrid::Build(std::span<const std::uint32_t> members, std::span<const Vec2> centres,
                      std::span<const float> reaches, std::span<const std::uint32_t> tags) {
    // The box around the centres, and the reaches.
    low_ = {INFINITY, INFINITY};
    high_ = {-INFINITY, -INFINITY};
    maxReach_ = 0;
    float minReach = INFINITY;
    for (std::uint32_t c : members) {
        const Vec2 p = centres[c];
        low_ = {std::min(low_.x, p.x), std::min(low_.y, p.y)};
        high_ = {std::max(high_.x, p.x), std::max(high_.y, p.y)};
        maxReach_ = std::max(maxReach_, reaches[c]);
        minReach = std::min(minReach, reaches[c]);
    }
    if (!std::isfinite(low_.x + low_.y + high_.x + high_.y)) {
        // Some centre is not a finite number (or none is there): build without those.
        finite_.clear();
        for (std::uint32_t c : members) {
            if (IsFinite(centres[c])) finite_.push_back(c);
        }
        // The finite ones pass this test on the way through, so this recurses once at most.
        if (finite_.size() < members.size()) return Build(finite_, centres, reaches, tags);
    }
    const std::size_t n = members.size();
    sameReach_ = minReach == maxReach_;
    centres_.resize(n);
    reaches_.resize(sameReach_ ? 0 : n);  // all of them maxReach_ otherwise
    tags_.resize(n);
    hits_.resize(n);
    kinds_ = 0;
    if (n == 0) return;

    // A cell as wide as the largest outline keeps each query to a few cells per side.
    const Vec2 size = high_ - low_;
    const float area = std::max(size.x, kSmallestCell) * std::max(size.y, kSmallestCell);
    const float sparse = std::sqrt(area / (kCellsPerEntry * static_cast<float>(n)));
    const float cell = std::max({2 * maxReach_, kSmallestCell, sparse});
    inverseCell_ = 1 / cell;
    origin_ = low_;
    columns_ = static_cast<int>(size.x * inverseCell_) + 1;
    rows_ = static_cast<int>(size.y * inverseCell_) + 1;
    lastColumn_ = static_cast<float>(columns_ - 1);
    lastRow_ = static_cast<float>(rows_ - 1);

    // Counting sort by cell: count, turn counts into starts, then place.
    cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    cellOf_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        cellOf_[i] = Cell(centres[members[i]]);
        ++cellStart_[cellOf_[i] + 1];
    }
    for (std::size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    std::uint32_t kinds = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t c = members[i];
        const std::uint32_t at = fill_[cellOf_[i]]++;
        centres_[at] = centres[c];
        tags_[at] = tags[c];
        kinds |= tags[c];
    }
    if (!sameReach_) {
        // Backwards from where the first pass ended, so each reach lands beside its centre.
        for (std::size_t i = n; i-- > 0;) reaches_[--fill_[cellOf_[i]]] = reaches[members[i]];
    }
    kinds_ = kinds & ~kSlotBits;
}

}  // namespace ember::physics
