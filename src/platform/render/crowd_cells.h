// Effects piled onto one spot of the view: past the newest few sparks or damage numbers on the
// same small square, more of them change nothing a player can see, only the time a frame takes.
// The view is cut into squares and each takes up to a few; the game keeps every effect.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/camera.h"

namespace ember {

class CrowdCells {
public:
    // Squares `cell` world units wide over `visible`, each taking up to `cap`; nothing taken yet.
    void Reset(const WorldRect& visible, float cell, std::uint8_t cap);
    // Counts one more on the square under `at` (the nearest edge square outside the view), or
    // false when it is full.
    bool Take(Vec2 at);

private:
    Vec2 origin_;
    float perUnit_ = 1;
    int cols_ = 1, rows_ = 1;
    std::uint8_t cap_ = 0;
    std::vector<std::uint8_t> taken_;
};

}  // namespace ember
