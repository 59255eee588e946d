// The voice filter: a two-pole state-variable filter (trapezoidal form, so the cutoff can sweep
// every few samples without clicks or blowing up). At resonance 0 the low- and high-pass are
// Butterworth: −3 dB at the cutoff, then 12 dB per octave.
#pragma once

namespace ember {

enum class FilterType { None, LowPass, HighPass, BandPass };

class Filter {
public:
    // `resonance` 0..0.95: higher rings at the cutoff (a vowel, a whistle); 0.95 nearly sings.
    Filter(FilterType type, double resonance);

    // Hz; kept below 45 % of the sample rate, where the filter still behaves.
    void SetCutoff(double hz);
    float Process(float in);

private:
    FilterType type_;
    double k_;  // damping: √2 at resonance 0
    double a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

inline float Filter::Process(float in) {
    if (type_ == FilterType::None) return in;
    double v3 = in - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (type_) {
    case FilterType::LowPass: return float(v2);
    case FilterType::HighPass: return float(in - k_ * v1 - v2);
    case FilterType::BandPass: return float(k_ * v1);  // unity gain at the cutoff
    case FilterType::None: break;
    }
    return in;
}

}  // namespace ember
