// The frame-rate cap of a host whose display calls it at the display's own rate (the browser's
// animation frames: 60, 90 or 120 a second, and late ones when the page is busy): which of the
// display's frames run a frame of the game. The cap is a budget over time: in any second the
// game runs at most the cap's frames, and as many as that as the display's frames allow, evenly
// spread; a late display frame earns no extra frame after it.
#pragma once

#include <deque>

namespace ember {

class FramePacer {
public:
    // How early a display frame may come and still count as on time: the display clock's
    // unevenness, well under the period of any display (8.3 ms at 120 a second).
    static constexpr double kEarly = 0.002;

    // Whether the display frame at `seconds` (the display's clock, never going back) runs a game
    // frame, with at most `cap` frames a second. A change of the cap starts afresh.
    bool Take(double seconds, int cap);

private:
    int cap_ = 0;
    double due_ = 0;             // when the next frame is due: one period after the last's due time
    std::deque<double> taken_;   // the last `cap` frames' times
};

}  // namespace ember
