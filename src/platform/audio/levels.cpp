/*
 * Measures a buffer in two steps: one pass gathers the peak and the total power, then overlapping
 * windows are compared to find the loudest stretch. The results are linear levels, converted to
 * decibels only when asked for.
 */
#include "platform/audio/levels.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_clip.h"

namespace ember {

namespace {
// A level of 1 gives 0 dB and 0.5 about −6 dB; the logarithm of 0 is minus infinity.
double Db(float level) { return 20.0 * std::log10(double(level)); }
}  // namespace

double Levels::PeakDb() const { return Db(peak); }
double Levels::RmsDb() const { return Db(rms); }
double Levels::LoudestDb() const { return Db(loudest); }

Levels MeasureLevels(const std::vector<float>& samples) {
    Levels levels;
    // Summed in double, because small squares added to a large float total would be rounded away.
    double power = 0;
    for (float s : samples) {
        levels.peak = std::max(levels.peak, std::fabs(s));
        power += double(s) * s;
    }
    // Leaves all levels at 0 and keeps the division below from dividing by zero.
    if (samples.empty()) return levels;
    levels.rms = float(std::sqrt(power / samples.size()));
    // Windows of 100 ms, half overlapping; a sound shorter than one is one window.
    std::size_t window = std::min<std::size_t>(samples.size(), kSampleRate / 10);
    for (std::size_t from = 0; from + window <= samples.size(); from += window / 2) {
        double sum = 0;
        for (std::size_t i = from; i < from + window; ++i) sum += double(samples[i]) * samples[i];
        levels.loudest = std::max(levels.loudest, float(std::sqrt(sum / window)));
    }
    return levels;
}

}  // namespace ember
