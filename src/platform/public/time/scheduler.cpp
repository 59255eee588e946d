/*
 * Keeps suspended routines, named calls and timed removals in due queues and hands out what is due
 * when the scene asks. Routines and calls pass through TakeDue, which puts back entries made in
 * the current frame. A resumed routine that has not finished goes through Wait again, which reads
 * its next delay from the promise. One counter numbers the entries of all the queues, so routines
 * waiting on different clocks can still be put in starting order.
 */
#include "platform/public/time/scheduler.h"

#include <algorithm>

#include "platform/public/engine/engine.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember {

namespace {

// Game time carries rounding from adding up frame times; a wait due within this much is due.
constexpr double kTimeSlack = 1e-6;

}  // namespace

// The queues hold bare handles, so dropping the entries alone would leak the suspended coroutine
// frames.
Scheduler::~Scheduler() {
    routines_.ForEach([](Waiting& w) { w.handle.destroy(); });
    interfaceRoutines_.ForEach([](Waiting& w) { w.handle.destroy(); });
}

template <class T>
void Scheduler::TakeDue(DueQueue<T>& queue, double now, std::vector<T>& due) const {
    const GameClock& clock = scene_.GetEngine().Clock();
    due.clear();
    queue.TakeDue(now + kTimeSlack, due);
    // A zero wait asked for in frame 7 is already due by time, but 7 > 7 fails, so it goes back
    // and runs in frame 8 at the earliest.
    const auto waits = std::stable_partition(due.begin(), due.end(),
                                             [&](const T& t) { return clock.Frame() > t.sinceFrame; });
    for (auto it = waits; it != due.end(); ++it) queue.Push(std::move(*it));
    due.erase(waits, due.end());
}

// --- Routines ------------------------------------------------------------------------------------

void Scheduler::StartRoutine(Component& owner, Routine routine) {
    // The first step has already run, inside the call that made `routine`.
    if (routine.Failed()) {
        // Rethrown inside the step, so that the error reaches RunStep as if the step itself had
        // thrown it.
        scene_.RunStep(&owner, "routine", [&] { routine.RethrowError(); });
        return;
    }
    if (routine.Done()) return;
    // Release hands the coroutine over: from here the scheduler must destroy it. The zeros are
    // filled in by Wait; the order number is kept through all later waits.
    Wait({0, TimeScale::Game, nextOrder_++, 0, routine.Release(), owner.Id(), owner.switchOffs_});
}

void Scheduler::Wait(Waiting w) {
    const GameClock& clock = scene_.GetEngine().Clock();
    w.scale = w.handle.promise().scale;
    // Counts from now, not from the previous due time: a 1 s wait resumed at 5.01 ends at 6.01.
    // The scale must be set first, as it picks the clock.
    w.due = clock.Now(w.scale) + w.handle.promise().wait;
    w.sinceFrame = clock.Frame();
    (w.scale == TimeScale::Interface ? interfaceRoutines_ : routines_).Push(w);
}

// Comparing counts also ends a routine whose owner was switched off and on again, though the owner
// is active now.
bool Scheduler::Runnable(const Component* owner, const Waiting& w) const {
    return owner && owner->started_ && owner->GetObject().ActiveInHierarchy() &&
           owner->switchOffs_ == w.switchOffs;
}

void Scheduler::RunRoutines() {
    const GameClock& clock = scene_.GetEngine().Clock();
    TakeDue(routines_, clock.Time(), dueRoutines_);
    TakeDue(interfaceRoutines_, clock.InterfaceTime(), dueInterfaceRoutines_);
    dueRoutines_.insert(dueRoutines_.end(), dueInterfaceRoutines_.begin(), dueInterfaceRoutines_.end());
    // Each list comes soonest first on its own clock; sorting the joined list restores the
    // starting order.
    std::sort(dueRoutines_.begin(), dueRoutines_.end(),
              [](const Waiting& a, const Waiting& b) { return a.order < b.order; });
    for (Waiting& w : dueRoutines_) {
        // Looked up by id at each turn, since a routine resumed earlier in this loop may have
        // removed the owner.
        Component* owner = scene_.GetComponent(w.owner);
        if (!Runnable(owner, w)) {
            w.handle.destroy();
            continue;
        }
        w.handle.resume();
        if (w.handle.promise().error) {
            std::exception_ptr error = std::exchange(w.handle.promise().error, nullptr);
            scene_.RunStep(owner, "routine", [&] { std::rethrow_exception(error); });
        }
        if (w.handle.done())
            w.handle.destroy();
        else
            Wait(w);
    }
}

// --- Delayed calls -------------------------------------------------------------------------------

void Scheduler::Invoke(Component& owner, std::string_view method, float delay) {
    const GameClock& clock = scene_.GetEngine().Clock();
    calls_.Push({clock.Time() + delay, nextOrder_++, clock.Frame(), owner.Id(), std::string(method)});
}

void Scheduler::RunDelayedCalls() {
    TakeDue(calls_, scene_.GetEngine().Clock().Time(), dueCalls_);
    for (const DelayedCall& d : dueCalls_) {
        Component* c = scene_.GetComponent(d.owner);
        if (!c) continue;  // removed meanwhile; switched off is fine
        scene_.CallByName(*c, d.method, {});
    }
}

// --- Removals ------------------------------------------------------------------------------------

void Scheduler::RemoveAt(SlotId object, double due) {
    removals_.Push({due, nextOrder_++, object});
}

void Scheduler::TakeDueRemovals(std::vector<SlotId>& out) {
    dueRemovals_.clear();
    // The slack lets a removal due at 3.0 go when the added-up clock reads 2.9999995.
    removals_.TakeDue(scene_.GetEngine().Clock().Time() + kTimeSlack, dueRemovals_);
    for (const TimedRemoval& r : dueRemovals_) out.push_back(r.object);
}

}  // namespace ember
