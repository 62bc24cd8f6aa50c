/*
 * Plays a clip when the size control changes and bends its pitch to the new value. The running
 * coroutine acts as a gate that limits how often the clip starts.
 */
#include "game/player/view/PlayerScaleSound.h"

#include <algorithm>

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Sounds::PlayerScaleSound)

namespace Sounds {

void PlayerScaleSound::Reflect(engine::Reflector& r) {
    r.Field("_audioSource", _audioSource);
    r.Field("_audioClip", _audioClip);
}

void PlayerScaleSound::Constructor(GameInput::IControl* control) {
    _control = GameInput::ControlRef(control);
}

// Falls in a straight line from 2 at value 0 to 0.5 at value 1; 0.18 gives 1.73. Values outside
// 0..1 get the nearer end.
float PlayerScaleSound::PitchFor(float value) {
    if (value < 0.0f) return 2.0f;
    return 2.0f - 1.5f * std::min(value, 1.0f);
}

void PlayerScaleSound::Awake() {
    // The control must have been injected by now, as this is the only place that subscribes.
    if (auto* control = _control.Get())
        control->OnValueChanged().Subscribe(this, &PlayerScaleSound::OnControlChanged);
}

void PlayerScaleSound::OnDestroy() {
    if (auto* control = _control.Get())
        control->OnValueChanged().Unsubscribe(this, &PlayerScaleSound::OnControlChanged);
}

void PlayerScaleSound::OnControlChanged(float value) {
    // While the wait runs, further changes only move the pitch.
    if (!_soundRoutine.IsRunning()) _soundRoutine = StartCoroutine(PlaySoundCo());
    if (auto* source = _audioSource.Get()) source->SetPitch(PitchFor(value));
}

engine::Routine PlayerScaleSound::PlaySoundCo() {
    if (auto* source = _audioSource.Get()) source->PlayOneShot(_audioClip);
    co_await _wait;
    _soundRoutine.Reset();
}

}  // namespace Sounds
