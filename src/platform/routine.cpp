/*
 * Suspending on an awaitable stores when its wait is over in the routine's promise, and nothing
 * else; the scene resumes the routine later.
 */
#include "platform/routine.h"

#include "platform/engine.h"

namespace ember {

namespace {

RoutineWait WaitFromNow(double seconds, TimeScale scale = TimeScale::Game) {
    const GameClock& clock = Engine::Current()->Clock();
    return {clock.Now(scale) + seconds, clock.Frame(), scale};
}

}  // namespace

void Wait::await_suspend(Routine::Handle h) const noexcept {
    // A negative or NaN length fails the test and counts as 0.
    h.promise().wait = WaitFromNow(seconds > 0 ? seconds : 0);
}

void InterfaceWait::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitFromNow(seconds > 0 ? seconds : 0, TimeScale::Interface);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitFromNow(0); }

}  // namespace ember
