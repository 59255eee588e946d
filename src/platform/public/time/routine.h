// Timed routines: C++20 coroutines that wait in game time, or in interface time.
//
//     Routine Spawner::Cycle() {
//         co_await Wait(3.5f);           // seconds of game time: halted at game speed 0
//         co_await NextFrame();          // one frame
//         co_await InterfaceWait(0.5f);  // real seconds, at any game speed (game_clock.h)
//     }
//
// Starting a routine (Component::StartRoutine) runs it up to its first wait inside the call;
// the scene then resumes it between frames once the wait is over. A wait of zero or less ends at
// the next frame. A routine ends when it returns, or when its object is removed or switched off.
// A wait counts from the moment the scene has the routine: at once, for a routine handed to
// StartRoutine where it is made, and after each step the scene resumes.
#pragma once

#include <exception>
#include <utility>

#include "platform/public/memory/small_pool.h"
#include "platform/public/time/coroutine.h"
#include "platform/public/time/game_clock.h"

namespace ember {

class Routine {
public:
    struct promise_type {
        float wait = 0;                     // seconds the last step asked to wait; 0: the next frame
        TimeScale scale = TimeScale::Game;  // the clock `wait` counts on
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Each hit on an enemy starts one: they live in the small-object pool.
        static void* operator new(std::size_t size) { return PoolAllocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { PoolFree(p, size); }
        co::suspend_never initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Done() const { return !handle_ || handle_.done(); }
    // Whether the body threw (a broken reference in its first step).
    bool Failed() const { return handle_ && handle_.promise().error != nullptr; }
    void RethrowError() const { std::rethrow_exception(handle_.promise().error); }
    // Hands the coroutine over to the scene, which destroys it when it ends.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitable: waits `seconds` of game time (zero or less: until the next frame).
struct Wait {
    // Spelled out: the browser's compiler does not yet build aggregates from parentheses.
    constexpr Wait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = seconds > 0 ? seconds : 0;
        h.promise().scale = TimeScale::Game;
    }
    void await_resume() const noexcept {}
};

// Awaitable: waits `seconds` of interface time, which runs at game speed 0 and is never sped
// up (an interface's own timing while the game is halted).
struct InterfaceWait {
    constexpr InterfaceWait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = seconds > 0 ? seconds : 0;
        h.promise().scale = TimeScale::Interface;
    }
    void await_resume() const noexcept {}
};

// Awaitable: waits one frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = 0;
        h.promise().scale = TimeScale::Game;
    }
    void await_resume() const noexcept {}
};

}  // namespace ember
