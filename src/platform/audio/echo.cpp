/*
 * Runs a delay line as a ring buffer whose output is low-passed, scaled and fed back, so one input
 * sample returns again and again.
 */
#include "platform/audio/echo.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_clip.h"

namespace ember {

namespace {
// How much of the high end each repeat keeps: 1 would keep it all.
constexpr float kRepeatBrightness = 0.6f;
constexpr double kLongestTail = 8.0;
}  // namespace

Echo::Echo(const EchoDesc& desc)
    : desc_(desc), feedback_(float(desc.feedback)), line_(std::max<std::size_t>(1, std::size_t(desc.time * kSampleRate))) {}

float Echo::Process(float in) {
    // Read before the write below: this slot still holds the value stored one full line length
    // ago.
    float delayed = line_[position_];
    darkened_ += kRepeatBrightness * (delayed - darkened_);
    line_[position_] = in + feedback_ * darkened_;
    if (++position_ == line_.size()) position_ = 0;
    return delayed;
}

double Echo::TailSeconds() const {
    if (desc_.time <= 0) return 0;
    if (desc_.feedback <= 0.001) return desc_.time;
    // Solves feedback^n = 0.001, which is −60 dB: at 0.5, n is about 10, so a time of 0.2 s gives
    // about 2.2 s.
    double repeats = std::log(1e-3) / std::log(desc_.feedback);
    return std::min(kLongestTail, desc_.time * (repeats + 1));
}

}  // namespace ember
