#include "platform/public/components/popup_spacing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/public/objects/object.h"

namespace ember {

EMBER_REFLECT(PopupSpacing) {
    type.Field("moment", &PopupSpacing::moment)
        .Field("column", &PopupSpacing::column)
        .Field("clearOf", &PopupSpacing::clearOf)
        .Field("clearSize", &PopupSpacing::clearSize);
}

namespace {

// How much of two boxes lies on both, in square units.
float Overlap(const PopupBox& a, const PopupBox& b) {
    const float x = (a.size.x + b.size.x) * 0.5f - std::fabs(a.at.x - b.at.x);
    const float y = (a.size.y + b.size.y) * 0.5f - std::fabs(a.at.y - b.at.y);
    return x > 0 && y > 0 ? x * y : 0;
}

}  // namespace

Vec2 PlaceApart(Vec2 at, Vec2 size, std::span<const PopupBox> taken, int column) {
    Vec2 best = at;
    float least = std::numeric_limits<float>::max();
    // Up the column a box at a time; from the second step, half a box lower on either side.
    for (int row = 0; row < column; ++row)
        for (int side = 0; side < (row == 0 ? 1 : 3); ++side) {
            const Vec2 step = side == 0 ? Vec2(0, float(row)) : Vec2(side == 1 ? 1.0f : -1.0f, float(row) - 0.5f);
            const PopupBox box{at + Vec2(step.x * size.x, step.y * size.y), size};
            float covered = 0;
            for (const PopupBox& t : taken) covered += Overlap(box, t);
            if (covered == 0) return box.at;
            if (covered < least) {
                least = covered;
                best = box.at;
            }
        }
    return best;
}

Vec2 PopupSpacing::Place(Vec2 at, Vec2 size, float rise) {
    const double now = GameTime();
    // A pile-up hit thousands of times in one frame: past the first few, its numbers stay on
    // their spots, where the screen shows the newest few of a spot anyway.
    placedNow_ = now == lastPlaced_ ? placedNow_ + 1 : 1;
    lastPlaced_ = now;
    if (placedNow_ > kKept) return at;
    std::erase_if(born_, [&](const Born& b) { return now - b.when > moment; });
    if (const Object* kept = clearOf.Get(); kept && kept->ActiveInHierarchy()) {
        // Born over the mage: the column starts just above its head.
        const PopupBox picture{kept->Position() + Vec2(0, clearSize.y * 0.5f), clearSize};
        if (Overlap({at, size}, picture) > 0) at.y = picture.at.y + (picture.size.y + size.y) * 0.5f;
    }
    taken_.clear();
    for (const Born& b : born_)
        taken_.push_back({b.box.at + Vec2(0, b.rise * float(now - b.when)), b.box.size});
    const Vec2 placed = PlaceApart(at, size, taken_, column);
    if (born_.size() == kKept) born_.erase(born_.begin());
    born_.push_back({{placed, size}, rise, now});
    return placed;
}

}  // namespace ember
