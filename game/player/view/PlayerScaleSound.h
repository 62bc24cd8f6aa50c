#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/player/input/ControlRef.h"

namespace Sounds {

// A short blip while the slider is dragged, high for a small character and low for a large
// one; a continuous drag plays it at most once every half second.
class PlayerScaleSound : public engine::Component {
public:
    static constexpr float RepeatSeconds = 0.5f;

    // The pitch for a control value: 2 for the smallest size down to 0.5 for the largest.
    static float PitchFor(float value);

    void Constructor(GameInput::IControl* control);

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnControlChanged(float value);
    engine::Routine PlaySoundCo();

    engine::Ref<engine::AudioSource> _audioSource;
    std::shared_ptr<engine::AudioClip> _audioClip;
    GameInput::ControlRef _control;
    engine::RoutineHandle _soundRoutine;
    engine::Seconds _wait{RepeatSeconds};
};

}  // namespace Sounds
