// The frame-rate cap over a display's own frames: at 60, 90 and 120 display frames a second,
// with the display's clock a little uneven and some of its frames late (a busy page), the game
// runs at most the cap's frames in any second of the display, and within a frame a second of
// the cap over the run; a stall earns no burst of frames after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/device/frame_pacer.h"

namespace ember {
namespace {

struct Display {
    int rate;         // display frames a second
    double lateBy;    // every fifth display frame comes this late, seconds
};

// Which of `seconds` × rate display frames ran a game frame.
std::vector<bool> Paced(const Display& d, int cap, int seconds) {
    FramePacer pacer;
    std::vector<bool> ran;
    std::uint32_t noise = 12345;
    for (int i = 0; i < d.rate * seconds; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const double uneven = (double(noise >> 8) / double(1u << 24) - 0.5) * 0.0016;  // ±0.8 ms
        const double late = i % 5 == 4 ? d.lateBy : 0;
        ran.push_back(pacer.Take(double(i) / d.rate + uneven + late, cap));
    }
    return ran;
}

TEST(FramePacer, HoldsTheCapOverEverySecondOfTheDisplay) {
    const Display displays[] = {{60, 0}, {90, 0}, {120, 0}, {60, 0.005}, {90, 0.005}, {120, 0.004}};
    for (const Display& d : displays) {
        for (int cap : {30, 60}) {
            if (cap > d.rate) continue;
            SCOPED_TRACE(testing::Message() << d.rate << " Hz, late by " << d.lateBy << " s, cap " << cap);
            constexpr int kSeconds = 20;
            const std::vector<bool> ran = Paced(d, cap, kSeconds);
            int most = 0, window = 0, total = 0;
            for (std::size_t i = 0; i < ran.size(); ++i) {
                window += ran[i];
                total += ran[i];
                if (i >= std::size_t(d.rate)) window -= ran[i - std::size_t(d.rate)];
                most = std::max(most, window);
            }
            EXPECT_LE(most, cap) << "frames in the fullest second";
            EXPECT_GE(total, (cap - 1) * kSeconds) << "frames in " << kSeconds << " s";
        }
    }
}

TEST(FramePacer, AStallEarnsNoBurstAfterIt) {
    FramePacer pacer;
    std::vector<double> ran;
    for (int i = 0; i < 240; ++i) {
        const double t = i / 120.0 + (i >= 60 ? 0.5 : 0);  // the display stops for half a second
        if (pacer.Take(t, 30)) ran.push_back(t);
    }
    for (std::size_t i = 1; i < ran.size(); ++i)
        EXPECT_GE(ran[i] - ran[i - 1], 1.0 / 30 - FramePacer::kEarly) << "frame " << i << " at " << ran[i];
}

TEST(FramePacer, AChangedCapTakesOverAtOnce) {
    FramePacer pacer;
    int at60 = 0, at30 = 0;
    for (int i = 0; i < 120; ++i) at60 += pacer.Take(i / 60.0, 60);
    for (int i = 120; i < 240; ++i) at30 += pacer.Take(i / 60.0, 30);
    EXPECT_EQ(at60, 120);
    EXPECT_EQ(at30, 60);
}

}  // namespace
}  // namespace ember
