#pragma once

namespace engine {

class GameObject;

// A facility that takes part in the frame loop (physics, tweens, input, cameras, rendering).
// Each hook runs at its place in the frame order of Engine::Tick.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*step*/) {}  // after the components' FixedUpdate
    virtual void PreUpdate() {}                // before the components' Update (input, UI)
    virtual void PostUpdate() {}               // after routines resume (tweens)
    virtual void LateStep() {}                 // after LateUpdate (camera brain)
    virtual void Render() {}
    virtual void OnSceneUnloading() {}
};

}  // namespace engine
