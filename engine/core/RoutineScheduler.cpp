#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <variant>

namespace engine {

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : _routines) state->finished = true;
    _routines.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.IsValid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    state->scheduler = this;
    state->handle.promise().state = state.get();
    _routines.push_back(state);
    RoutineHandle result(state);
    Step(state);  // the first step runs inside the start call
    return result;
}

void RoutineScheduler::Step(const std::shared_ptr<RoutineState>& state) {
    state->wait = std::monostate{};
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->handle.done() || state->stopRequested) Finish(*state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.finished) return;
    state.finished = true;
    state.stopRequested = true;
    _endedDuringPass = true;
    if (state.handle && !state.running) {
        state.handle.destroy();
        state.handle = {};
    }
    _needsCompaction = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto state = handle.State().lock();
    if (!state || state->finished) return;
    state->stopRequested = true;
    // A routine that stops itself ends when it hands control back.
    if (!state->running) Finish(*state);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto state = _routines[i];
        if (state->owner != owner || state->finished) continue;
        state->stopRequested = true;
        if (!state->running) Finish(*state);
    }
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
    return std::visit(
        [this](const auto& wait) -> bool {
            using W = std::decay_t<decltype(wait)>;
            if constexpr (std::is_same_v<W, std::monostate>) {
                return false;
            } else if constexpr (std::is_same_v<W, detail::WaitNextFrame>) {
                return _time.frameCount > wait.frame;
            } else if constexpr (std::is_same_v<W, detail::WaitSeconds>) {
                if (_time.frameCount <= wait.frame) return false;
                double now = wait.realtime ? _time.unscaledTime : _time.time;
                // A tolerance far below a frame keeps sums of frame times from missing
                // the frame on which the wait is exactly over.
                return now - wait.start + 1e-6 >= static_cast<double>(wait.duration);
            } else if constexpr (std::is_same_v<W, detail::WaitCondition>) {
                return !wait.ready || wait.ready();
            } else if constexpr (std::is_same_v<W, detail::WaitAsync>) {
                return !wait.operation || wait.operation->isDone();
            } else {
                auto other = wait.routine.lock();
                return !other || other->finished;
            }
        },
        state.wait);
}

void RoutineScheduler::ResumeDue() {
    // Routines started while resuming have already run their first step and wait for a
    // later frame, so only those present at the start of the pass are visited.
    const std::size_t count = _routines.size();
    ++_pass;
    _endedDuringPass = false;
    for (std::size_t i = 0; i < count; ++i) {
        auto state = _routines[i];
        if (state->finished || state->running) continue;
        if (IsDue(*state)) Step(state);
    }
    // A routine waiting on another one goes on in the pass in which the other ends, whether
    // it was visited before or after it. Each waiter catches up at most once per pass, so a
    // loop over children that end at once still takes a frame per round.
    while (_endedDuringPass) {
        _endedDuringPass = false;
        for (std::size_t i = 0; i < _routines.size(); ++i) {
            auto state = _routines[i];
            if (state->finished || state->running || state->lastCatchUpPass == _pass) continue;
            if (!std::holds_alternative<detail::WaitRoutine>(state->wait) || !IsDue(*state))
                continue;
            state->lastCatchUpPass = _pass;
            Step(state);
        }
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!_needsCompaction) return;
    bool anyRunning =
        std::any_of(_routines.begin(), _routines.end(), [](const auto& s) { return s->running; });
    if (anyRunning) return;
    std::erase_if(_routines, [](const auto& s) { return s->finished; });
    _needsCompaction = false;
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(_routines.begin(), _routines.end(),
                                                  [](const auto& s) { return !s->finished; }));
}

}  // namespace engine
