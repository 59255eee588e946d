// How loud a sound is: its peak (the largest sample, 1 is full scale) and its RMS (the average
// power, what the ear hears as loudness), both also in dB below full scale.
#pragma once

#include <vector>

namespace ember {

struct Levels {
    float peak = 0;
    float rms = 0;
    double PeakDb() const;  // −inf for silence
    double RmsDb() const;
};

Levels MeasureLevels(const std::vector<float>& samples);

}  // namespace ember
