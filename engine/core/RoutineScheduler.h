/*
 * Coroutine frames live in shared states held by the scheduler's list. Start runs the first step,
 * ResumeDue runs later ones once their wait is over, and a finished state stays in the list until
 * Compact drops it.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    detail::Wait wait;
    // True while the coroutine frame executes. The frame must not be destroyed then, so a stop
    // only sets stopRequested and Step finishes the routine once it has suspended.
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    unsigned long long lastCatchUpPass = 0;  // see RoutineScheduler::ResumeDue
    ~RoutineState();
};

// Owns every running routine and resumes the ones whose wait is over, once per frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : _time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const Component* owner);
    void ResumeDue();
    std::size_t RunningCount() const;

    const Time& time() const { return _time; }

private:
    bool IsDue(const RoutineState& state) const;
    void Step(const std::shared_ptr<RoutineState>& state);
    void Finish(RoutineState& state);
    void Compact();

    // Held by reference, so the clock must outlive the scheduler.
    const Time& _time;
    std::vector<std::shared_ptr<RoutineState>> _routines;
    bool _needsCompaction = false;
    bool _endedDuringPass = false;
    unsigned long long _pass = 0;
};

}  // namespace engine
