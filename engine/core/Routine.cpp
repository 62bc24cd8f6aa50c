/*
 * Gives coroutine routines their ownership, error reporting and waits. An awaited value goes
 * through an await_transform overload, which wraps it in a wait description, stamped with the
 * current frame and time for the timed kinds. await_suspend then moves that description into the
 * RoutineState shared with the scheduler.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    auto state = _state.lock();
    // A stop request already reads as not running, even before the routine has finished.
    return state && !state->finished && !state->stopRequested;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        // Emptying the source leaves one owner, so the coroutine frame is destroyed once.
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void Routine::Awaiter::await_suspend(Handle handle) noexcept {
    if (handle.promise().state) handle.promise().state->wait = std::move(wait);
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrown only to learn its type; both handlers log it, so the error ends with this
        // routine.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("A routine stopped on an error: ") + e.what());
    } catch (...) {
        Debug::LogError("A routine stopped on an unknown error");
    }
}

static long long CurrentFrame(const RoutineState* state) {
    return state && state->scheduler ? state->scheduler->time().frameCount : 0;
}

Routine::Awaiter Routine::promise_type::await_transform(NextFrame) {
    return Awaiter{detail::WaitNextFrame{CurrentFrame(state)}};
}

Routine::Awaiter Routine::promise_type::await_transform(Seconds s) {
    // Scaled time: Seconds of 2 awaited at time 10 stores 10 and 2. The realtime overload stores
    // unscaled time instead.
    double now = state && state->scheduler ? state->scheduler->time().time : 0.0;
    return Awaiter{detail::WaitSeconds{now, s.value, CurrentFrame(state), false}};
}

Routine::Awaiter Routine::promise_type::await_transform(SecondsRealtime s) {
    double now = state && state->scheduler ? state->scheduler->time().unscaledTime : 0.0;
    return Awaiter{detail::WaitSeconds{now, s.value, CurrentFrame(state), true}};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    return Awaiter{detail::WaitCondition{std::move(w.condition)}};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitWhile w) {
    auto condition = std::move(w.condition);
    // Negated so that both condition waits share one form, which ends on true.
    return Awaiter{detail::WaitCondition{[condition] { return !condition(); }}};
}

Routine::Awaiter Routine::promise_type::await_transform(AsyncOperationPtr op) {
    return Awaiter{detail::WaitAsync{std::move(op)}};
}

Routine::Awaiter Routine::promise_type::await_transform(RoutineHandle routine) {
    return Awaiter{detail::WaitRoutine{routine.State()}};
}

}  // namespace engine
