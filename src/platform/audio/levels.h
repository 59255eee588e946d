// How loud a sound is: its peak (the largest sample, 1 is full scale), its RMS (the average
// power) and its loudest 100 ms (the RMS of its loudest moment: what the ear compares when two
// short effects play one after the other), also in dB below full scale.
#pragma once

#include <vector>

namespace ember {

struct Levels {
    float peak = 0;
    float rms = 0;
    float loudest = 0;
    double PeakDb() const;  // −inf for silence
    double RmsDb() const;
    double LoudestDb() const;
};

Levels MeasureLevels(const std::vector<float>& samples);

}  // namespace ember
