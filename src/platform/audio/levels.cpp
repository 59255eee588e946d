#include "platform/audio/levels.h"

#include <algorithm>
#include <cmath>

namespace ember {

namespace {
double Db(float level) { return 20.0 * std::log10(double(level)); }
}  // namespace

double Levels::PeakDb() const { return Db(peak); }
double Levels::RmsDb() const { return Db(rms); }

Levels MeasureLevels(const std::vector<float>& samples) {
    Levels levels;
    double power = 0;
    for (float s : samples) {
        levels.peak = std::max(levels.peak, std::fabs(s));
        power += double(s) * s;
    }
    if (!samples.empty()) levels.rms = float(std::sqrt(power / samples.size()));
    return levels;
}

}  // namespace ember
