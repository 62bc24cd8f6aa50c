#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

class Reflector;

// A named moment of a clip: when playback passes it, the animated object receives the
// message `Function` (GameObject::SendMessage), once per pass.
struct AnimationEvent {
    float Time = 0.0f;
    std::string Function;

    void Reflect(Reflector& r);
};

// Keyframed curves played together. A clip without a length lasts until its last key or
// event. A looping clip starts over at its end; another one holds its last pose.
class AnimationClip {
public:
    std::string Name;
    float Length = 0.0f;
    bool Loop = false;
    std::vector<AnimationCurve> Curves;
    std::vector<AnimationEvent> Events;

    void Reflect(Reflector& r);
};

}  // namespace engine
