#include "platform/routine.h"

#include "platform/engine.h"

namespace ember {

namespace {

RoutineWait WaitFromNow(double seconds) {
    const GameClock& clock = Engine::Current()->Clock();
    return {clock.Time() + seconds, clock.Frame()};
}

}  // namespace

void Wait::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitFromNow(seconds > 0 ? seconds : 0);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitFromNow(0); }

}  // namespace ember
