// The broad phase of one collision layer: a uniform grid over its enabled colliders, rebuilt in
// each physics step that asks about the layer. Building costs one pass over the layer's colliders
// and its cells; a query looks at the cells under the asking outline and nothing else, so a pile
// of thousands of enemies costs each area only the enemies near it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/public/engine/math.h"

namespace ember::physics {

class LayerGrid {
public:
    // What an entry is, beside its slot, in the top bits of its tag.
    static constexpr std::uint32_t kBox = 1u << 29;
    static constexpr std::uint32_t kTrigger = 1u << 30;
    static constexpr std::uint32_t kRiding = 1u << 31;  // on a body
    static constexpr std::uint32_t kSlotBits = kBox - 1;

    struct Entry {
        Vec2 centre;
        float reach;        // bounding radius of the outline
        std::uint32_t tag;  // slot | kBox | kTrigger | kRiding
        std::uint32_t Slot() const { return tag & kSlotBits; }
        bool IsBox() const { return tag & kBox; }
        bool IsTrigger() const { return tag & kTrigger; }
        bool IsRiding() const { return tag & kRiding; }
    };

    // Sorts the colliders `members` into cells, reading their centres, reaches and tags by
    // slot; colliders whose centre is not a finite number are left out. Queries are valid until
    // the next Build.
    void Build(std::span<const std::uint32_t> members, std::span<const Vec2> centres,
               std::span<const float> reaches, std::span<const std::uint32_t> tags);

    std::size_t Size() const { return centres_.size(); }
    // The kBox, kTrigger and kRiding bits of any entry.
    std::uint32_t Kinds() const { return kinds_; }

    // Calls visit(entry) for every entry whose bounding circle overlaps the circle (centre,
    // reach): the exact test of two circles already, and the candidates for any other outline.
    template <class Visit>
    void ForEachNear(Vec2 centre, float reach, Visit&& visit) const;

private:
    int Column(float x) const;
    int Row(float y) const;
    std::uint32_t Cell(Vec2 p) const { return static_cast<std::uint32_t>(Row(p.y) * columns_ + Column(p.x)); }

    std::vector<std::uint32_t> finite_;  // the members, when some of them are not
    // The entries by cell, rows of cells one after another, one array per field: a query over a
    // pile reads the centres alone when every outline on the layer has the same reach.
    std::vector<Vec2> centres_;
    std::vector<float> reaches_;  // empty when every entry has the same reach
    std::vector<std::uint32_t> tags_;
    bool sameReach_ = true;
    std::uint32_t kinds_ = 0;
    std::vector<std::uint32_t> cellOf_;  // each added entry's cell
    // Room for one query's hits in a row of cells. A query does not nest another query of the
    // same grid, so one buffer serves them all.
    mutable std::vector<std::uint32_t> hits_;
    std::vector<std::uint32_t> fill_;       // next free place of each cell while sorting
    std::vector<std::uint32_t> cellStart_;  // cells + 1 offsets into the sorted arrays
    Vec2 origin_;
    Vec2 low_;  // the box around every entry's centre
    Vec2 high_;
    float inverseCell_ = 1;
    float maxReach_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    float lastColumn_ = 0;  // columns_ - 1
    float lastRow_ = 0;
};

// Clamped to the grid without a branch: min and max of floats are single instructions.
inline int LayerGrid::Column(float x) const {
    return static_cast<int>(std::min(std::max((x - origin_.x) * inverseCell_, 0.0f), lastColumn_));
}

inline int LayerGrid::Row(float y) const {
    return static_cast<int>(std::min(std::max((y - origin_.y) * inverseCell_, 0.0f), lastRow_));
}

template <class Visit>
void LayerGrid::ForEachNear(Vec2 centre, float reach, Visit&& visit) const {
    if (centres_.empty()) return;
    const float span = reach + maxReach_;
    // Written so that a centre that is not a number finds nothing.
    const bool near = centre.x + span >= low_.x && centre.x - span <= high_.x && centre.y + span >= low_.y &&
                      centre.y - span <= high_.y;
    if (!near) return;
    const int y0 = Row(centre.y - span);
    const int y1 = Row(centre.y + span);
    const float cell = 1 / inverseCell_;
    for (int y = y0; y <= y1; ++y) {
        // Only the cells of the row that the query's circle crosses (a little wider, against
        // rounding): a wide area over the pile tests about a fifth fewer enemies than with its
        // bounding square.
        const float rowLow = origin_.y + static_cast<float>(y) * cell;
        const float dy = std::max({0.0f, rowLow - centre.y, centre.y - (rowLow + cell)});
        const float halfWidth = std::sqrt(std::max(0.0f, span * span - dy * dy)) * 1.0001f + 1e-5f;
        // A row's cells are stored one after another, so the cells under the query in one row
        // are one run of entries.
        const std::uint32_t begin = cellStart_[y * columns_ + Column(centre.x - halfWidth)];
        const std::uint32_t end = cellStart_[y * columns_ + Column(centre.x + halfWidth) + 1];
        // Collect first, without a branch per entry (whether a crowded enemy is in or out is
        // a coin toss the processor would keep losing), then visit what was collected.
        std::uint32_t* hits = hits_.data();
        std::uint32_t count = 0;
        const Vec2* centres = centres_.data();
        if (sameReach_) {
            const float r = reach + maxReach_;
            for (std::uint32_t i = begin; i < end; ++i) {
                hits[count] = i;
                count += (centres[i] - centre).LengthSquared() < r * r;
            }
        } else {
            const float* reaches = reaches_.data();
            for (std::uint32_t i = begin; i < end; ++i) {
                const float r = reach + reaches[i];
                hits[count] = i;
                count += (centres[i] - centre).LengthSquared() < r * r;
            }
        }
        for (std::uint32_t h = 0; h < count; ++h) {
            const std::uint32_t i = hits[h];
            visit(Entry{centres[i], sameReach_ ? maxReach_ : reaches_[i], tags_[i]});
        }
    }
}

}  // namespace ember::physics
