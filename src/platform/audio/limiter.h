// The mixer's last stage: a peak limiter with a soft knee. Below the knee the mix passes
// untouched; above it the gain comes down at once (no sample gets past the ceiling) and recovers
// smoothly, so forty fireball impacts in the same moment sound like one loud impact, not like
// the square-topped noise that a hard clamp would make of them.
#pragma once

namespace ember {

struct LimiterSettings {
    float knee = 0.7f;      // level below which nothing changes (−3 dB)
    float ceiling = 0.98f;  // no output sample goes past this
    double release = 0.15;  // seconds for the gain to recover most of the way (a time constant)
};

class Limiter {
public:
    explicit Limiter(LimiterSettings settings = {});

    void Process(float* samples, int count);
    // The gain applied to the last sample: 1 when nothing was limited.
    float Gain() const { return gain_; }

private:
    // Maps a peak level to the level it may have: itself below the knee, bending smoothly
    // towards the ceiling above it.
    float Shape(float level) const;

    LimiterSettings settings_;
    float releaseFactor_;  // how much the held peak keeps per sample
    float held_ = 0;       // the recent peak level
    float gain_ = 1;
};

}  // namespace ember
