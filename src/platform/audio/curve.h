// A value that moves in straight lines through points in time and then holds: the pitch sweep
// of a voice (in semitones) and the cutoff sweep of its filter (in octaves).
#pragma once

#include <vector>

namespace ember {

struct CurvePoint {
    double seconds;  // since the voice started
    double value;
};

struct Curve {
    double start = 0;                // the value at 0 s
    std::vector<CurvePoint> points;  // in increasing time; the last value holds after it

    bool IsFlat() const { return points.empty(); }

    double At(double seconds) const {
        double fromTime = 0, fromValue = start;
        for (const CurvePoint& p : points) {
            if (seconds < p.seconds) {
                double span = p.seconds - fromTime;
                double u = span > 0 ? (seconds - fromTime) / span : 1.0;
                return fromValue + (p.value - fromValue) * u;
            }
            fromTime = p.seconds;
            fromValue = p.value;
        }
        return fromValue;
    }
};

}  // namespace ember
