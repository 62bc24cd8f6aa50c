/*
 * Plays the states of a controller on a transform tree. Advance is the whole step: Ready binds the
 * controller, ResolveTriggers may switch state through Enter, then the time moves on,
 * CollectEvents gathers what was passed, Pose writes the transforms and the messages go out last.
 * Play and SetTrigger only change the state or queue a request, and nothing is posed until the
 * next step. The _bound pointer tells whether _state and the bindings belong to the current
 * controller, so code using them checks it first.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(engine::Animator)

namespace engine {

namespace {
// Passes of a looping clip whose events are sent in one step; a long stall skips the rest.
constexpr long long MaxLoopsPerStep = 16;
}  // namespace

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds, so ids may be computed once and kept.
    std::uint32_t hash = 2166136261u;
    // Read as unsigned, so bytes above 127 hash alike whether plain char is signed or not.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    // The upper half of the unsigned range becomes negative, so a negative id is as valid as
    // another.
    return static_cast<int>(hash);
}

void Animator::Reflect(Reflector& r) {
    r.Field("_controller", _controller);
    r.Field("_speed", _speed);
}

// Triggers already set and a pending Play name are kept, and are looked up in the new controller
// on the next step.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    _controller = std::move(controller);
    _bound = nullptr;  // a new controller starts over in its default state
}

void Animator::SetTrigger(int id) {
    // Each id is held once, so setting a trigger twice before a step equals setting it once.
    if (std::find(_setTriggers.begin(), _setTriggers.end(), id) == _setTriggers.end())
        _setTriggers.push_back(id);
}

void Animator::SetTrigger(std::string_view name) {
    SetTrigger(StringToHash(name));
}

void Animator::ResetTrigger(int id) {
    std::erase(_setTriggers, id);
}

void Animator::ResetTrigger(std::string_view name) {
    ResetTrigger(StringToHash(name));
}

void Animator::Play(std::string_view stateName) {
    // Until Ready has bound this controller there are no states to enter, so the name waits; a
    // later call replaces it.
    if (!_controller || _bound != _controller.get()) {
        _pendingPlay = std::string(stateName);
        return;
    }
    int state = _controller->FindState(stateName);
    if (state < 0) {
        Debug::LogWarning("Animator on {}: {} has no state \"{}\" to play", transform().Path(),
                          _controller->Describe(), stateName);
        return;
    }
    Enter(state, 0.0f);
}

const std::string& Animator::currentStateName() const {
    // A lasting empty string, since the function returns a reference.
    static const std::string none;
    if (!_controller || _bound != _controller.get() || _state < 0) return none;
    return _controller->States[static_cast<std::size_t>(_state)].Name;
}

float Animator::normalizedTime() const {
    if (!_controller || _bound != _controller.get()) return 0.0f;
    const AnimationClip* clip = _controller->ClipOfState(_state);
    // A state with no clip, or one of no length, counts as finished.
    if (!clip || clip->Length <= 0.0f) return 1.0f;
    // Looping time is not wrapped: 3 s into a 2 s clip gives 1.5.
    return static_cast<float>(_time / clip->Length);
}

// Binds a newly set controller and enters its first state; afterwards it only reports whether a
// state is playing. If no state could be entered, a later Play can still start one.
bool Animator::Ready() {
    if (!_controller) return false;
    if (_bound == _controller.get()) return _state >= 0;
    if (!_controller->built()) _controller->Build();
    _bound = _controller.get();
    // Bindings are indexed by clip, so those of the previous controller must be dropped here.
    _bindings.assign(_controller->Clips.size(), {});
    _bindingsResolved.assign(_controller->Clips.size(), false);
    _state = -1;
    int first = _controller->defaultState();
    if (!_pendingPlay.empty()) {
        int asked = _controller->FindState(_pendingPlay);
        if (asked < 0) {
            Debug::LogWarning("Animator on {}: {} has no state \"{}\" to play", transform().Path(),
                              _controller->Describe(), _pendingPlay);
        } else {
            first = asked;
        }
        _pendingPlay.clear();
    }
    if (first < 0) return false;
    Enter(first, 0.0f);
    return true;
}

// Looks up each curve's target on the clip's first use only. A child added or renamed afterwards
// is not picked up until a controller is set again.
std::vector<Animator::Binding>& Animator::BindingsOf(int clip) {
    auto index = static_cast<std::size_t>(clip);
    if (_bindingsResolved[index]) return _bindings[index];
    _bindingsResolved[index] = true;
    const AnimationClip& c = _controller->Clips[index];
    auto& bindings = _bindings[index];
    bindings.resize(c.Curves.size());
    for (std::size_t i = 0; i < c.Curves.size(); ++i) {
        const std::string& path = c.Curves[i].Path;
        Transform* target = path.empty() ? &transform() : transform().Find(path);
        if (!target)
            Debug::LogWarning(
                "Animator on {}: clip \"{}\" of {} animates \"{}\", which is not "
                "below the object; that curve is skipped",
                transform().Path(), c.Name, _controller->Describe(), path);
        // A missing target still keeps its empty slot, because bindings[i] must match Curves[i] in
        // Enter and Pose.
        bindings[i].transform = Ref<Transform>(target);
    }
    return bindings;
}

// Restarts the state's time and marks it fresh, so that events at time 0 are due, even when the
// same state is entered again.
void Animator::Enter(int state, float fade) {
    _state = state;
    _time = 0.0;
    _fresh = true;
    _fadeDuration = fade;
    _fadeElapsed = 0.0f;
    int clip = _controller->ClipIndexOfState(state);
    if (clip < 0 || fade <= 0.0f) return;
    // The cross-fade starts from the pose as it stands now.
    const AnimationClip& c = _controller->Clips[static_cast<std::size_t>(clip)];
    // Only properties the new clip animates are captured; others stay where the last pose left
    // them.
    auto& bindings = BindingsOf(clip);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        Transform* t = bindings[i].transform.Get();
        if (!t) continue;
        switch (c.Curves[i].Property) {
            case AnimatedProperty::LocalPosition:
                bindings[i].fromValue = t->localPosition();
                break;
            case AnimatedProperty::LocalRotation:
                bindings[i].fromRotation = t->localRotation();
                break;
            case AnimatedProperty::LocalScale:
                bindings[i].fromValue = t->localScale();
                break;
        }
    }
}

void Animator::WarnOnce(std::vector<std::string>& warned, const std::string& key,
                        const std::string& text) {
    if (std::find(warned.begin(), warned.end(), key) != warned.end()) return;
    warned.push_back(key);
    Debug::LogWarning("{}", text);
}

void Animator::ResolveTriggers() {
    if (_setTriggers.empty()) return;
    for (int id : _setTriggers)
        if (!_controller->HasTrigger(id))
            WarnOnce(_warned, "trigger " + std::to_string(id),
                     "Animator on " + transform().Path() + ": " + _controller->Describe() +
                         " has no trigger with id " + std::to_string(id) + "; it is ignored");
    for (const auto& t : _controller->resolvedTransitions()) {
        if (std::find(_setTriggers.begin(), _setTriggers.end(), t.trigger) == _setTriggers.end())
            continue;
        // A transition into the current state needs toSelf; otherwise it is passed over and later
        // ones may still match.
        if (t.to == _state && !t.toSelf) continue;
        Enter(t.to, t.duration);
        // At most one transition is taken per step; going on would test the rest against the state
        // just entered.
        break;
    }
    _setTriggers.clear();
}

void Animator::CollectEvents(const AnimationClip& clip, double from, double to,
                             std::vector<std::string>& out) const {
    if (clip.Events.empty()) return;
    const bool inclusive = _fresh;
    const double length = clip.Length;
    // Excluding the start stops an event on the border of two steps from being sent twice. A fresh
    // state includes it, or an event at 0 would be lost.
    auto passes = [&](double at) { return (inclusive ? at >= from : at > from) && at <= to; };
    if (!clip.Loop || length <= 0.0) {
        for (const auto& e : clip.Events)
            if (passes(e.Time)) out.push_back(e.Function);
        return;
    }
    // With length 1 and an event at 0.25, a step from 0.9 to 2.3 walks loops 0 to 2 and sends it
    // for 1.25 and 2.25.
    long long first = static_cast<long long>(std::floor(from / length));
    long long last = static_cast<long long>(std::floor(to / length));
    first = std::max(first, last - MaxLoopsPerStep);
    for (long long loop = first; loop <= last; ++loop)
        for (const auto& e : clip.Events)
            if (passes(static_cast<double>(loop) * length + e.Time)) out.push_back(e.Function);
}

void Animator::Pose(const AnimationClip& clip, std::vector<Binding>& bindings, float time) {
    // A 0.2 s fade that has run 0.05 s gives weight 0.25: a quarter of the way from the captured
    // pose to the clip's.
    const float weight =
        _fadeDuration > 0.0f ? std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f) : 1.0f;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        Transform* t = bindings[i].transform.Get();
        const AnimationCurve& curve = clip.Curves[i];
        if (!t || curve.Keys.empty()) continue;
        Vector3 value = curve.Evaluate(time);
        switch (curve.Property) {
            case AnimatedProperty::LocalPosition:
                t->SetLocalPosition(weight < 1.0f ? math::Lerp(bindings[i].fromValue, value, weight)
                                                  : value);
                break;
            case AnimatedProperty::LocalScale:
                t->SetLocalScale(weight < 1.0f ? math::Lerp(bindings[i].fromValue, value, weight)
                                               : value);
                break;
            case AnimatedProperty::LocalRotation: {
                Quaternion q = math::Euler(value);
                t->SetLocalRotation(weight < 1.0f ? math::Slerp(bindings[i].fromRotation, q, weight)
                                                  : q);
                break;
            }
        }
    }
}

void Animator::Advance(float deltaTime) {
    if (!Ready()) return;
    ResolveTriggers();
    const int clipIndex = _controller->ClipIndexOfState(_state);
    // A state without a clip poses nothing, but its triggers have been resolved above, so it can
    // still be left.
    if (clipIndex < 0) return;
    const AnimationClip& clip = _controller->Clips[static_cast<std::size_t>(clipIndex)];
    const float stateSpeed =
        std::max(0.0f, _controller->States[static_cast<std::size_t>(_state)].Speed);
    const double step = std::max(0.0f, deltaTime) * _speed * stateSpeed;

    const double from = _time;
    double to = from + step;
    // Once the end is reached, from equals to, so later steps send no events again.
    if (!clip.Loop) to = std::min(to, static_cast<double>(clip.Length));
    std::vector<std::string> events;
    // Must run before _fresh is cleared, as it decides whether the start of the range counts.
    CollectEvents(clip, from, to, events);
    _time = to;
    _fresh = false;
    // The fade runs on the scaled step, so doubling the speed halves its real duration.
    if (_fadeDuration > 0.0f) _fadeElapsed += static_cast<float>(step);

    float sampleAt = static_cast<float>(to);
    // Only the sampling time wraps; _time keeps growing so that CollectEvents can count loops.
    if (clip.Loop && clip.Length > 0.0f) sampleAt = static_cast<float>(std::fmod(to, clip.Length));
    Pose(clip, BindingsOf(clipIndex), sampleAt);

    // Sent after time and pose are stored, so a state chosen by a handler through Play is not
    // overwritten by this step.
    for (const std::string& message : events) {
        if (!gameObject().SendMessage(message))
            WarnOnce(_warned, "event " + message,
                     "Animator on " + transform().Path() +
                         ": no component handles the "
                         "animation event \"" +
                         message + "\" of clip \"" + clip.Name + "\"");
    }
}

void Animator::LateUpdate() {
    Advance(engine().time().deltaTime);
}

}  // namespace engine
