#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineState;

// Things a routine can wait for with co_await.
struct NextFrame {};
struct Seconds {
    float value = 0.0f;
};
struct SecondsRealtime {
    float value = 0.0f;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// A handle to a started routine; it never keeps the routine alive.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
    bool IsRunning() const;
    bool IsValid() const { return !_state.expired(); }
    std::weak_ptr<RoutineState> State() const { return _state; }
    void Reset() { _state.reset(); }

private:
    std::weak_ptr<RoutineState> _state;
};

namespace detail {
struct WaitNextFrame {
    long long frame;
};
struct WaitSeconds {
    double start;
    float duration;
    long long frame;
    bool realtime;
};
struct WaitCondition {
    std::function<bool()> ready;
};
struct WaitAsync {
    AsyncOperationPtr operation;
};
struct WaitRoutine {
    std::weak_ptr<RoutineState> routine;
};
using Wait =
    std::variant<std::monostate, WaitNextFrame, WaitSeconds, WaitCondition, WaitAsync, WaitRoutine>;
}  // namespace detail

// The return type of a routine: a C++20 coroutine started with Component::StartCoroutine.
// Its first step runs inside the start call, up to its first co_await.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Awaiter {
        detail::Wait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        Awaiter await_transform(NextFrame);
        Awaiter await_transform(Seconds s);
        Awaiter await_transform(SecondsRealtime s);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(WaitWhile w);
        Awaiter await_transform(AsyncOperationPtr op);
        Awaiter await_transform(RoutineHandle routine);
    };

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool IsValid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine frame over to the scheduler that will own it.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    Handle _handle;
};

}  // namespace engine
