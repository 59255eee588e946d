// A feedback echo: each repeat comes `time` later, `feedback` as loud and a little darker than
// the one before, as in a forest clearing.
#pragma once

#include <vector>

namespace ember {

struct EchoDesc {
    double time = 0;        // seconds between repeats; 0: no echo
    double feedback = 0.4;  // 0..0.9: how loud each repeat is against the one before
    double mix = 0.3;       // 0..1: the level of the first repeat against the dry sound
};

class Echo {
public:
    explicit Echo(const EchoDesc& desc);
    // The repeats only (no dry sound), one sample in, one out.
    float Process(float in);
    // Seconds until the repeats fall below −60 dB (at most 8).
    double TailSeconds() const;

private:
    EchoDesc desc_;
    float feedback_;
    std::vector<float> line_;
    std::size_t position_ = 0;
    float darkened_ = 0;  // the one-pole low-pass in the feedback path
};

}  // namespace ember
