#include "platform/device/frame_pacer.h"

namespace ember {

bool FramePacer::Take(double seconds, int cap) {
    if (cap <= 0) return true;
    if (cap != cap_) {
        cap_ = cap;
        taken_.clear();
    }
    const double period = 1.0 / cap;
    if (!taken_.empty()) {
        if (seconds < due_ - kEarly) return false;
        // With this frame, the last cap + 1 would lie within a second.
        if (int(taken_.size()) == cap && seconds - taken_.front() < 1 - kEarly) return false;
    }
    // Due times keep to one grid, so that frames on a display whose period does not divide the
    // cap's still average the cap (60 a second on a 90 Hz display: two frames in three); a
    // frame more than a period late (a stall) starts the grid again from itself.
    due_ = (taken_.empty() || seconds - due_ > period ? seconds : due_) + period;
    taken_.push_back(seconds);
    if (int(taken_.size()) > cap) taken_.pop_front();
    return true;
}

}  // namespace ember
