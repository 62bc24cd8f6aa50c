/*
 * Turns an authored animation controller, whose parts refer to each other by name, into index
 * tables and hashes for use at run time. Reading a record through Reflect ends in Build, which
 * repairs clip times first, then resolves each state's clip, the default state, and the triggers
 * and transitions. The query methods read what Build stored, so after a change to the public lists
 * they answer from old data until Build runs again. Clip and state numbers are positions in Clips
 * and States, with -1 for none.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/data/Reflector.h"

namespace engine {

void AnimatorState::Reflect(Reflector& r) {
    r.Field("Name", Name);
    r.Field("Clip", Clip);
    r.Field("Speed", Speed);
}

void AnimatorTransition::Reflect(Reflector& r) {
    r.Field("Trigger", Trigger);
    r.Field("To", To);
    r.Field("Duration", Duration);
    r.Field("CanTransitionToSelf", CanTransitionToSelf);
}

void AnimatorController::Reflect(Reflector& r) {
    r.Field("DefaultState", DefaultState);
    r.Field("Triggers", Triggers);
    r.Field("States", States);
    r.Field("Clips", Clips);
    r.Field("Transitions", Transitions);
    // Only reading rebuilds the tables. It must come after the last Field call, since Build needs
    // all five lists filled.
    if (r.reading()) Build();
}

std::string AnimatorController::Describe() const {
    return assetPath().empty() ? std::string("animator controller made in code")
                               : "animator controller " + assetPath();
}

// A linear search over States itself, so Build can call it before its tables are ready. Of two
// states with the same name the first wins.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < States.size(); ++i)
        if (States[i].Name == name) return static_cast<int>(i);
    return -1;
}

// Before Build has run, _stateClips is empty and any state gives -1, the same answer as for a
// state without a clip.
int AnimatorController::ClipIndexOfState(int state) const {
    if (state < 0 || state >= static_cast<int>(_stateClips.size())) return -1;
    return _stateClips[static_cast<std::size_t>(state)];
}

// The pointer leads into Clips, so it is valid only until that vector is resized or replaced.
const AnimationClip* AnimatorController::ClipOfState(int state) const {
    int clip = ClipIndexOfState(state);
    return clip < 0 ? nullptr : &Clips[static_cast<std::size_t>(clip)];
}

// The binary search relies on Build leaving the hashes sorted.
bool AnimatorController::HasTrigger(int hash) const {
    return std::binary_search(_triggerHashes.begin(), _triggerHashes.end(), hash);
}

void AnimatorController::Build() {
    const std::string what = Describe();
    _built = true;

    for (std::size_t c = 0; c < Clips.size(); ++c) {
        AnimationClip& clip = Clips[c];
        float last = 0.0f;
        for (std::size_t k = 0; k < clip.Curves.size(); ++k) {
            auto& keys = clip.Curves[k].Keys;
            auto byTime = [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; };
            if (!std::is_sorted(keys.begin(), keys.end(), byTime)) {
                Debug::LogWarning(
                    "{}: Clips[{}] \"{}\" Curves[{}]: keys are expected in time "
                    "order; they are sorted",
                    what, c, clip.Name, k);
                // Stable, so keys that share a time keep their authored order. The sort must
                // precede the next step, which takes the last key as the latest.
                std::stable_sort(keys.begin(), keys.end(), byTime);
            }
            if (!keys.empty()) last = std::max(last, keys.back().Time);
        }
        for (const auto& e : clip.Events) last = std::max(last, e.Time);
        // A length that is missing or not positive becomes the latest key or event time: keys up
        // to 0.6 and an event at 0.8 give 0.8. As `last` starts at 0, the length is never below 0
        // afterwards, which the clamp below needs for a valid range.
        if (clip.Length <= 0.0f) clip.Length = last;
        for (std::size_t e = 0; e < clip.Events.size(); ++e) {
            auto& event = clip.Events[e];
            if (event.Time < 0.0f || event.Time > clip.Length) {
                Debug::LogWarning(
                    "{}: Clips[{}] \"{}\" Events[{}]: time {} is expected within "
                    "0..{}; it is clamped",
                    what, c, clip.Name, e, event.Time, clip.Length);
                event.Time = std::clamp(event.Time, 0.0f, clip.Length);
            }
        }
    }

    _stateClips.assign(States.size(), -1);
    for (std::size_t s = 0; s < States.size(); ++s) {
        const AnimatorState& state = States[s];
        if (state.Clip.empty()) continue;
        int found = -1;
        // The loop runs on after a match, so of clips with the same name the last wins, unlike
        // FindState.
        for (std::size_t c = 0; c < Clips.size(); ++c)
            if (Clips[c].Name == state.Clip) found = static_cast<int>(c);
        if (found < 0)
            Debug::LogError(
                "{}: States[{}] \"{}\": Clip names no clip \"{}\"; the state plays "
                "nothing",
                what, s, state.Name, state.Clip);
        _stateClips[s] = found;
    }

    _defaultState = States.empty() ? -1 : 0;
    if (!DefaultState.empty()) {
        int found = FindState(DefaultState);
        if (found < 0) {
            Debug::LogError("{}: DefaultState names no state \"{}\"; the first state is used", what,
                            DefaultState);
        } else {
            _defaultState = found;
        }
    }

    _triggerHashes.clear();
    for (const auto& name : Triggers) _triggerHashes.push_back(Animator::StringToHash(name));
    // Kept transitions stay in list order, which is their priority. Entries left out close the
    // gap, so an index into _resolved may differ from the one in Transitions.
    _resolved.clear();
    for (std::size_t i = 0; i < Transitions.size(); ++i) {
        const AnimatorTransition& t = Transitions[i];
        int to = FindState(t.To);
        if (t.Trigger.empty() || to < 0) {
            Debug::LogError("{}: Transitions[{}]: {}; the transition is left out", what, i,
                            t.Trigger.empty() ? std::string("Trigger is expected")
                                              : "To names no state \"" + t.To + "\"");
            continue;
        }
        int hash = Animator::StringToHash(t.Trigger);
        _triggerHashes.push_back(hash);
        _resolved.push_back({hash, to, std::max(0.0f, t.Duration), t.CanTransitionToSelf});
    }
    std::sort(_triggerHashes.begin(), _triggerHashes.end());
    // std::unique drops only neighbouring duplicates, so it needs the sort before it. A trigger
    // both listed and used by transitions ends up here once.
    _triggerHashes.erase(std::unique(_triggerHashes.begin(), _triggerHashes.end()),
                         _triggerHashes.end());
}

}  // namespace engine
