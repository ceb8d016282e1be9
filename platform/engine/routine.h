#pragma once
// Timed sequences as C++20 coroutines.
//
//     hr::Routine Banner::showForAWhile() {
//         co_await hr::wait(2.0f);          // seconds of game time
//         gameObject().setActive(false);
//     }
//     ...
//     startRoutine(showForAWhile());
//
// A routine belongs to the component that started it and ends for good when that component's object
// is destroyed. Due times are absolute: a chain of waits does not drift with the frame rate.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/async_operation.h"
#include "platform/engine/ref.h"

namespace hr {

class RoutineScheduler;

struct RoutineState {
    bool cancelled = false;
    bool finished = false;
};

// Lets the starter stop a routine later; reads as finished once it has ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool running() const { return state_ && !state_->finished && !state_->cancelled; }
    void stop() {
        if (state_) state_->cancelled = true;
    }

  private:
    std::shared_ptr<RoutineState> state_;
};

class Routine {
  public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::shared_ptr<const Lifetime> owner;
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        std::string name;
        // Clocks the next wait counts from: the due time of the wait that just ended, so chained waits
        // keep their exact spacing.
        double gameClock = 0.0;
        double realClock = 0.0;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

enum class WaitKind { GameTime, RealTime, NextFrame, Until, EndOfFrame };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;
};

// What every awaiter below turns into.
struct RoutineAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

// Seconds of game time (scaled by the time scale; stands still while it is 0).
inline RoutineAwaiter wait(double seconds) {
    return {{WaitKind::GameTime, seconds, {}}};
}
// Seconds of real time, whatever the time scale.
inline RoutineAwaiter waitRealtime(double seconds) {
    return {{WaitKind::RealTime, seconds, {}}};
}
// The next frame's routine step.
inline RoutineAwaiter nextFrame() {
    return {{WaitKind::NextFrame, 0.0, {}}};
}
// The end of this frame, after rendering.
inline RoutineAwaiter endOfFrame() {
    return {{WaitKind::EndOfFrame, 0.0, {}}};
}
// The first frame on which the condition holds (checked once per frame).
inline RoutineAwaiter until(std::function<bool()> condition) {
    return {{WaitKind::Until, 0.0, std::move(condition)}};
}
// Until an asynchronous operation is done.
inline RoutineAwaiter waitFor(std::shared_ptr<AsyncOperation> operation) {
    return until([operation] { return !operation || operation->done; });
}

}  // namespace hr
