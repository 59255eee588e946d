// A small room/forest reverb: eight damped feedback combs in parallel, then four all-passes to
// smear them (the classic layout). It runs at half the sample rate, on the average of each pair
// of samples, and its output is drawn between its steps: a tail is dark anyway, and so it costs
// half as much when it runs over a whole song at start-up.
#pragma once

#include <array>
#include <vector>

namespace ember {

struct ReverbDesc {
    double size = 0.5;     // 0..1: a small room (0.5 s of tail) to a cave (about 5 s)
    double damping = 0.5;  // 0..1: how fast the high end dies in the tail (1: a dull, mossy room)
    double mix = 0;        // 0..1: the level of the tail against the dry sound; 0: no reverb
};

class Reverb {
public:
    explicit Reverb(const ReverbDesc& desc);
    // The tail only (no dry sound), one sample in, one out.
    float Process(float in);
    // Seconds until the tail falls below −60 dB (at most 8).
    double TailSeconds() const;

private:
    float Network(float in);

    struct Comb {
        std::vector<float> line;
        std::size_t position = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t position = 0;
    };

    float feedback_;
    float damping_;
    std::array<Comb, 8> combs_;
    std::array<AllPass, 4> allPasses_;
    bool secondOfPair_ = false;
    float firstIn_ = 0;
    float older_ = 0, newest_ = 0;  // the network's last two outputs
};

}  // namespace ember
