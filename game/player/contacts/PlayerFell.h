#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Player {

// Declares the character fallen once it has dropped to the fall line: the falls that no
// obstacle reports itself, such as running off the road.
class PlayerFell : public engine::Component {
public:
    // The height is looked at on every fifth frame only: cheap, and a fall is never brief.
    static constexpr int SampleEveryFrames = 5;

    bool IsWatching() const { return _checkHeight.IsRunning(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Routine CheckHeightCo();
    void StopCheck();

    float _minFinishLine = -5.0f;
    engine::RoutineHandle _checkHeight;
};

}  // namespace Player
