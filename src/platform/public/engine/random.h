// The game's random numbers. Unseeded by default, so that every run differs; tests and
// scenarios seed it to repeat a run.
#pragma once

#include <cstdint>
#include <random>

namespace ember {

class Random {
public:
    Random();  // seeded from the device's entropy
    explicit Random(std::uint32_t seed) : engine_(seed), seeded_(seed) {}
    void Seed(std::uint32_t seed) {
        engine_.seed(seed);
        seeded_ = seed;
    }
    // What it was last seeded with: a run's seed names the run (the same seed, the same wood).
    std::uint32_t Seeded() const { return seeded_; }
    // A seed for another generator (a new run's), drawn from this one.
    std::uint32_t NextSeed() { return std::uint32_t(engine_()); }

    // A whole number from lo up to hiExclusive − 1; lo when the range is empty.
    int Range(int lo, int hiExclusive);
    // A real number from lo to hi, both ends included.
    float Range(float lo, float hi);

private:
    std::uint32_t Below(std::uint32_t n);  // evenly from 0 to n − 1; n > 0
    std::mt19937 engine_;
    std::uint32_t seeded_ = 0;
};

}  // namespace ember
