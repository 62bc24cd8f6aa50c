#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// Plays an animator controller on its object: the curves of the current state's clip drive
// the local position, rotation or scale of the object and its named children, and the clip's
// events send their messages to the object.
//
// Each frame, after the components' Update (in LateUpdate), the animator:
// 1. resolves the triggers set since its previous step. The controller's transitions are
//    checked in their authored order and the first one whose trigger is set is taken; then
//    every set trigger is cleared, whether it took a transition or not. So when a character
//    gets "Idle" and "Win" in one step, the one listed first wins and the other never fires
//    later: list the important transitions first. A trigger the controller does not know is
//    cleared with one warning.
// 2. advances the state's time by the frame's game time times speed() times the state's
//    speed. A looping clip starts over; another one holds its last pose.
// 3. poses the transforms. During a cross-fade each animated property moves from the value
//    it had when the transition began towards the new clip's value.
// 4. sends the events the playhead passed: each event once per pass through its time (an
//    event at 0 on entering the state; a looping clip's events again on every loop).
class Animator : public Component {
public:
    static int StringToHash(std::string_view name);

    void SetTrigger(int id);
    void SetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name);

    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed < 0.0f ? 0.0f : speed; }

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const {
        return _controller;
    }
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    // Jumps to the start of a state without a cross-fade; shown from the next step on.
    void Play(std::string_view stateName);
    // Empty before the controller has started playing.
    const std::string& currentStateName() const;
    // Time in the state over its clip's length: 1 at the end of a clip played once, counting
    // on past 1 for a looping clip.
    float normalizedTime() const;
    bool IsInTransition() const { return _fadeDuration > 0.0f && _fadeElapsed < _fadeDuration; }

    // One step of `deltaTime` seconds of game time (LateUpdate passes the frame's).
    void Advance(float deltaTime);

    void Reflect(Reflector& r) override;
    void LateUpdate() override;

private:
    struct Binding {
        Ref<Transform> transform;
        Vector3 fromValue{0, 0, 0};
        Quaternion fromRotation = math::Identity();
    };

    bool Ready();
    void Enter(int state, float fade);
    std::vector<Binding>& BindingsOf(int clip);
    void ResolveTriggers();
    void CollectEvents(const AnimationClip& clip, double from, double to,
                       std::vector<std::string>& out) const;
    void Pose(const AnimationClip& clip, std::vector<Binding>& bindings, float time);
    void WarnOnce(std::vector<std::string>& warned, const std::string& key,
                  const std::string& text);

    std::shared_ptr<AnimatorController> _controller;
    float _speed = 1.0f;

    const AnimatorController* _bound = nullptr;
    std::vector<std::vector<Binding>> _bindings;  // per clip, resolved on first use
    std::vector<bool> _bindingsResolved;
    std::vector<int> _setTriggers;
    std::string _pendingPlay;
    int _state = -1;
    double _time = 0.0;
    bool _fresh = true;  // events at the state's start are still due
    float _fadeDuration = 0.0f;
    float _fadeElapsed = 0.0f;
    std::vector<std::string> _warned;
};

}  // namespace engine
