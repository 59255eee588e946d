// The scene's timed work: routines that wait, delayed calls by method name, and removals asked
// for later. Each kind waits in a queue ordered by when it falls due, so a frame touches only
// what is due, however much waits: due routines resume in the order they were started, due
// calls run in the order they fall due (then in the order they were asked for), and nothing
// asked for in a frame is due before the next one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/public/objects/handle.h"
#include "platform/public/time/due_queue.h"
#include "platform/public/time/routine.h"

namespace ember {

class Component;
class Scene;

class Scheduler {
public:
    explicit Scheduler(Scene& scene) : scene_(scene) {}
    ~Scheduler();  // destroys the routines still waiting
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A wait counts from here: the routine has run its first step (inside the call that made it).
    void StartRoutine(Component& owner, Routine routine);
    void Invoke(Component& owner, std::string_view method, float delay);
    void RemoveAt(SlotId object, double due);  // at `due` seconds of game time

    // A routine ends when its owner is removed or has been switched off since it started.
    void RunRoutines();
    // A call whose owner was removed meanwhile is dropped; switched off is fine.
    void RunDelayedCalls();
    // Appends the objects whose removal is due, in the order they fall due.
    void TakeDueRemovals(std::vector<SlotId>& out);

private:
    struct Waiting {
        double due;  // on the clock of `scale`
        TimeScale scale;
        std::uint64_t order;  // starting order
        long long sinceFrame;
        Routine::Handle handle;
        SlotId owner;
        std::uint32_t switchOffs;  // the owner's count when the routine started
    };
    struct DelayedCall {
        double due;
        std::uint64_t order;
        long long sinceFrame;
        SlotId owner;
        std::string method;
    };
    struct TimedRemoval {
        double due;
        std::uint64_t order;
        SlotId object;
    };

    void Wait(Waiting w);  // into the queue, until the wait its last step asked for is over
    bool Runnable(const Component* owner, const Waiting& w) const;
    // Moves what is due from `queue` to `due`, soonest first; what was asked for in this frame
    // stays for the next.
    template <class T>
    void TakeDue(DueQueue<T>& queue, double now, std::vector<T>& due) const;

    Scene& scene_;
    DueQueue<Waiting> routines_;
    DueQueue<Waiting> interfaceRoutines_;  // those that wait on interface time
    DueQueue<DelayedCall> calls_;
    DueQueue<TimedRemoval> removals_;
    std::uint64_t nextOrder_ = 0;
    std::vector<Waiting> dueRoutines_;  // working lists of a frame
    std::vector<Waiting> dueInterfaceRoutines_;
    std::vector<DelayedCall> dueCalls_;
    std::vector<TimedRemoval> dueRemovals_;
};

}  // namespace ember
