#include "platform/audio/reverb.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_clip.h"

namespace ember {

namespace {

// Delay lengths in steps of the network (two samples), far from sharing factors so that the
// echoes do not line up.
constexpr std::array<int, 8> kCombLengths = {558, 594, 639, 678, 711, 745, 779, 808};
constexpr std::array<int, 4> kAllPassLengths = {278, 220, 171, 112};
constexpr double kStepsPerSecond = kSampleRate / 2.0;
constexpr float kAllPassFeedback = 0.5f;
// Input level into the combs: with eight of them ringing, this keeps the tail near the level
// of the dry sound at mix 1.
constexpr float kInputGain = 0.03f;
constexpr double kLongestTail = 8.0;

}  // namespace

Reverb::Reverb(const ReverbDesc& desc)
    : feedback_(float(0.7 + 0.28 * std::clamp(desc.size, 0.0, 1.0))),
      damping_(float(0.4 * std::clamp(desc.damping, 0.0, 1.0))) {
    for (std::size_t i = 0; i < combs_.size(); ++i) combs_[i].line.assign(kCombLengths[i], 0.0f);
    for (std::size_t i = 0; i < allPasses_.size(); ++i)
        allPasses_[i].line.assign(kAllPassLengths[i], 0.0f);
}

// The output runs a pair behind the input: between the network's last two outputs, then on the
// last one.
float Reverb::Process(float in) {
    if (!secondOfPair_) {
        firstIn_ = in;
        secondOfPair_ = true;
        return 0.5f * (older_ + newest_);
    }
    secondOfPair_ = false;
    float out = newest_;
    older_ = newest_;
    newest_ = Network(0.5f * (firstIn_ + in));
    return out;
}

float Reverb::Network(float in) {
    float input = in * kInputGain;
    float out = 0;
    for (Comb& c : combs_) {
        float delayed = c.line[c.position];
        c.store = delayed * (1 - damping_) + c.store * damping_;
        c.line[c.position] = input + c.store * feedback_;
        if (++c.position == c.line.size()) c.position = 0;
        out += delayed;
    }
    for (AllPass& a : allPasses_) {
        float delayed = a.line[a.position];
        a.line[a.position] = out + delayed * kAllPassFeedback;
        if (++a.position == a.line.size()) a.position = 0;
        out = delayed - out;
    }
    return out;
}

double Reverb::TailSeconds() const {
    double longest = double(kCombLengths.back()) / kStepsPerSecond;
    double tail = longest * 3.0 / -std::log10(feedback_);
    return std::min(kLongestTail, tail);
}

}  // namespace ember
