// The bare reference loops' broad phase: one uniform grid over plain arrays of positions,
// rebuilt by a counting sort every step, and a count of the points whose circle touches a
// given circle. No objects, no components, no reports: what the game's physics is measured by.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/public/engine/math.h"

namespace ember::bench {

class BareGrid {
public:
    // Cells `cell` units wide; every point is a circle of `pointRadius`.
    BareGrid(float cell, float pointRadius) : cell_(cell), pointRadius_(pointRadius) {}

    void Build(const std::vector<float>& x, const std::vector<float>& y) {
        const std::size_t n = x.size();
        float x0 = x[0], x1 = x[0], y0 = y[0], y1 = y[0];
        for (std::size_t i = 0; i < n; ++i) {
            x0 = std::min(x0, x[i]);
            x1 = std::max(x1, x[i]);
            y0 = std::min(y0, y[i]);
            y1 = std::max(y1, y[i]);
        }
        ox_ = x0;
        oy_ = y0;
        cols_ = static_cast<int>((x1 - x0) / cell_) + 1;
        rows_ = static_cast<int>((y1 - y0) / cell_) + 1;
        start_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_) + 1, 0);
        cellOf_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const int c = static_cast<int>((x[i] - ox_) / cell_);
            const int r = static_cast<int>((y[i] - oy_) / cell_);
            cellOf_[i] = static_cast<std::uint32_t>(r * cols_ + c);
            ++start_[cellOf_[i] + 1];
        }
        for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
        fill_.assign(start_.begin(), start_.end() - 1);
        sx_.resize(n);
        sy_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t at = fill_[cellOf_[i]]++;
            sx_[at] = x[i];
            sy_[at] = y[i];
        }
    }

    long Count(Vec2 c, float radius) const {
        const float reach = radius + pointRadius_;
        const auto col = [&](float x) { return std::clamp(static_cast<int>(std::floor((x - ox_) / cell_)), 0, cols_ - 1); };
        const auto row = [&](float y) { return std::clamp(static_cast<int>(std::floor((y - oy_) / cell_)), 0, rows_ - 1); };
        const int c0 = col(c.x - reach), c1 = col(c.x + reach);
        const int r0 = row(c.y - reach), r1 = row(c.y + reach);
        long count = 0;
        for (int r = r0; r <= r1; ++r) {
            for (std::uint32_t i = start_[r * cols_ + c0]; i < start_[r * cols_ + c1 + 1]; ++i) {
                const float dx = sx_[i] - c.x;
                const float dy = sy_[i] - c.y;
                count += dx * dx + dy * dy < reach * reach;
            }
        }
        return count;
    }

private:
    float cell_, pointRadius_;
    std::vector<std::uint32_t> cellOf_, start_, fill_;
    std::vector<float> sx_, sy_;
    float ox_ = 0, oy_ = 0;
    int cols_ = 1, rows_ = 1;
};

}  // namespace ember::bench
