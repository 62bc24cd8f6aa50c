#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Engine;

// Plays every tween of an engine, after the routines of each frame: tweens on game time by
// the frame's scaled time, those set to unscaled by real time. A tween made during a frame
// (before this point) already moves in that frame; one made by a tween's callback moves from
// the next frame. Tweens play in the order they were made, so with fixed frame times the
// same code gives the same values.
class TweenManager : public EngineSystem {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;

    // The engine's manager, added on first use.
    static TweenManager& Of(Engine& engine);

    Engine& engine() const { return _engine; }
    void Add(std::shared_ptr<detail::TweenCore> tween);
    // Kills the tweens whose target is `target`; returns how many.
    int Kill(const Object& target, bool complete);

    void PostUpdate() override;
    // One frame of tweens; PostUpdate calls it with the engine's clocks.
    void Step(float deltaTime, float unscaledDeltaTime);

private:
    Engine& _engine;
    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
};

}  // namespace engine
