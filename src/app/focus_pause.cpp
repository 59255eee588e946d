/*
 * Keeps one bit per kind of absence and touches the clock only when the set stops being empty or
 * becomes empty again.
 */
#include "app/focus_pause.h"

#include "platform/public/time/game_clock.h"

namespace ember {

void FocusPause::Leave(Away why, GameClock& clock) {
    if (!IsAway()) {
        savedSpeed_ = clock.Speed();
        clock.SetSpeed(0);
    }
    away_.set(std::size_t(why));
}

void FocusPause::Return(Away why, GameClock& clock) {
    if (!IsAway(why)) return;
    away_.reset(std::size_t(why));
    if (!IsAway()) clock.SetSpeed(savedSpeed_);
}

}  // namespace ember
