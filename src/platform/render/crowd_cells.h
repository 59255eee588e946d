// Effects piled onto one spot of the view: past the newest few sparks or damage numbers on the
// same small square, more of them change nothing a player can see, only the time a frame takes.
// The view is cut into squares and each takes up to a few; the game keeps every effect.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/public/components/camera_view.h"

namespace ember {

class CrowdCells {
public:
    // Squares `cell` world units wide over `visible`, each taking up to `cap`; nothing taken yet.
    void Reset(const WorldRect& visible, float cell, std::uint8_t cap);
    // Counts one more on the square under `at` (the nearest edge square outside the view), or
    // false when it is full.
    bool Take(Vec2 at) { return TakeCell(CellOf(at)); }
    // Whether Take(at) would be false: what lands there is not drawn, whatever else it is.
    bool Full(Vec2 at) const { return FullCell(CellOf(at)); }
    // The same in two steps, for a walk over many points: the squares of all of them found at
    // once (side by side where the machine can), then counted one by one in their order.
    void CellsOf(std::span<const Vec2> at, std::uint32_t* cells) const;
    bool FullCell(std::uint32_t cell) const { return taken_[cell] >= cap_; }
    bool TakeCell(std::uint32_t cell) {
        std::uint8_t& taken = taken_[cell];
        if (taken >= cap_) return false;
        ++taken;
        return true;
    }

private:
    std::uint32_t CellOf(Vec2 at) const { return CellOf(at, origin_, perUnit_, cols_, lastCol_, lastRow_); }
    static std::uint32_t CellOf(Vec2 at, Vec2 origin, float perUnit, int cols, float lastCol, float lastRow) {
        return static_cast<std::uint32_t>(Index(at.y, origin.y, perUnit, lastRow) * cols +
                                          Index(at.x, origin.x, perUnit, lastCol));
    }
    // Clamped as a float, without branches: asked of every spark of a pile.
    static int Index(float v, float from, float perUnit, float last) {
        const float place = (v - from) * perUnit;
        return static_cast<int>(std::min(place > 0 ? place : 0.0f, last));  // NaN: 0 too
    }

    Vec2 origin_;
    float perUnit_ = 1;
    int cols_ = 1, rows_ = 1;
    float lastCol_ = 0, lastRow_ = 0;  // cols_ - 1 and rows_ - 1
    std::uint8_t cap_ = 0;
    std::vector<std::uint8_t> taken_;
};

}  // namespace ember
