// The synthesizer's tone sources. Saw and square are band-limited (polyBLEP), so high notes
// do not whistle with aliases; noise is a sample-and-hold of random values, so its pitch sets
// how often a new value is drawn (at 44,100 Hz and above it is white noise).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace ember {

// sin(2π·phase) from a table, for any phase; within 1e-6 of the exact value.
float SineOfPhase(double phase);

enum class Wave { Sine, Square, Saw, Triangle, Noise };

class Oscillator {
public:
    // `duty`: the part of each square period spent high, 0..1 exclusive (0.5 a plain square).
    // `seed`: the noise sequence; the same seed gives the same sound every time.
    Oscillator(Wave wave, float duty, std::uint32_t seed);

    // The current sample, then a step of `cycles` (the frequency divided by the sample rate).
    // Every periodic wave starts at phase 0: sine and triangle at 0 rising, saw at −1, square high.
    float Next(double cycles);

private:
    float Periodic(double cycles) const;
    float Noise(double cycles);
    float Draw();

    Wave wave_;
    double duty_;
    double phase_ = 0;  // 0..1 within the current period
    std::uint32_t noiseState_;
    float held_ = 0;  // the noise value held until the next draw
};


namespace detail {

inline constexpr int kSineTableSize = 4096;
extern const std::array<float, kSineTableSize + 1> kSineTable;

// The correction that rounds off a jump of −2 at phase 0 of a wave, spread over the two samples
// next to it (t: phase, dt: phase step per sample).
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace detail

namespace detail {
// For a phase already within 0..1.
inline float SineOfUnitPhase(double phase) {
    double position = phase * kSineTableSize;
    int i = int(position);
    float frac = float(position - i);
    return kSineTable[i] + (kSineTable[i + 1] - kSineTable[i]) * frac;
}
}  // namespace detail

inline float SineOfPhase(double phase) { return detail::SineOfUnitPhase(phase - std::floor(phase)); }

inline float Oscillator::Next(double cycles) {
    float value = wave_ == Wave::Noise ? Noise(cycles) : Periodic(cycles);
    phase_ += cycles;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
    return value;
}

inline float Oscillator::Periodic(double cycles) const {
    double p = phase_;
    switch (wave_) {
    case Wave::Sine: return detail::SineOfUnitPhase(p);
    case Wave::Saw: return float(2 * p - 1 - detail::PolyBlep(p, cycles));
    case Wave::Square: {
        double value = p < duty_ ? 1.0 : -1.0;
        double fall = p - duty_;
        if (fall < 0) fall += 1;
        return float(value + detail::PolyBlep(p, cycles) - detail::PolyBlep(fall, cycles));
    }
    case Wave::Triangle:
        if (p < 0.25) return float(4 * p);
        if (p < 0.75) return float(2 - 4 * p);
        return float(4 * p - 4);
    case Wave::Noise: break;
    }
    return 0;
}

inline float Oscillator::Noise(double cycles) {
    float value = held_;
    if (phase_ + cycles >= 1.0) held_ = Draw();
    return value;
}

inline float Oscillator::Draw() {
    // xorshift32: cheap, and the same seed replays the same noise on every platform.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return float(noiseState_ >> 8) / float(1 << 23) - 1.0f;
}

}  // namespace ember
