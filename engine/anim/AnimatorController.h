#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/data/Asset.h"

namespace engine {

class Reflector;

// A state plays one clip of the controller (by name) at its own speed.
struct AnimatorState {
    std::string Name;
    std::string Clip;
    float Speed = 1.0f;

    void Reflect(Reflector& r);
};

// From whatever state is playing to `To` when `Trigger` is set, cross-fading over
// `Duration` seconds (0 cuts). With CanTransitionToSelf false it is skipped while `To` is
// already playing; otherwise setting the trigger again restarts the state.
struct AnimatorTransition {
    std::string Trigger;
    std::string To;
    float Duration = 0.0f;
    bool CanTransitionToSelf = true;

    void Reflect(Reflector& r);
};

// An authored animation controller, a record under assets/ loaded by path, for example
// "Animations/Chest" for assets/Animations/Chest.json:
//   { "DefaultState": "Closed",
//     "Triggers": ["Open"],
//     "States": [ {"Name": "Closed", "Clip": "Closed"}, {"Name": "Open", "Clip": "Open"} ],
//     "Clips": [ {"Name": "Open", "Length": 1.0, "Loop": false,
//                 "Curves": [ {"Path": "Lid", "Property": "LocalRotation",
//                              "Interpolation": "Smooth",
//                              "Keys": [ {"Time": 0, "Value": [0, 0, 0]},
//                                        {"Time": 0.6, "Value": [-110, 0, 0]} ]} ],
//                 "Events": [ {"Time": 0.6, "Function": "OnOpenChest"} ]},
//                {"Name": "Closed", "Loop": true, "Curves": []} ],
//     "Transitions": [ {"Trigger": "Open", "To": "Open", "Duration": 0.1} ] }
// Triggers named by transitions need not be listed. Transitions go from any state; the order
// of the list is their priority (see Animator). The default state is the first one unless
// named. A controller made in code builds itself on first use; call Build() again after
// changing it.
class AnimatorController : public Record {
public:
    struct Resolved {
        int trigger;  // hash of the trigger's name
        int to;       // state index
        float duration;
        bool toSelf;
    };

    std::string DefaultState;
    std::vector<std::string> Triggers;
    std::vector<AnimatorState> States;
    std::vector<AnimationClip> Clips;
    std::vector<AnimatorTransition> Transitions;

    void Reflect(Reflector& r) override;

    // Checks names and times (one log line per problem, naming the file and the entry, which
    // is then left out or corrected) and prepares the lookups below.
    void Build();
    bool built() const { return _built; }

    int stateCount() const { return static_cast<int>(States.size()); }
    int FindState(std::string_view name) const;  // -1 when there is none
    int defaultState() const { return _defaultState; }
    const AnimationClip* ClipOfState(int state) const;  // null when the state plays nothing
    int ClipIndexOfState(int state) const;
    const std::vector<Resolved>& resolvedTransitions() const { return _resolved; }
    bool HasTrigger(int hash) const;
    std::string Describe() const;  // "animator controller Animations/Chest" for log lines

private:
    bool _built = false;
    int _defaultState = -1;
    std::vector<int> _stateClips;
    std::vector<Resolved> _resolved;
    std::vector<int> _triggerHashes;  // sorted
};

}  // namespace engine
