/*
 * Watches one character's run and writes its state to two labels. Finish and fall events set flags
 * at once, while FixedUpdate measures height and forward progress along z. Progress is judged over
 * windows of about a second that begin when the character can first move. Crossed, fell, lifted
 * and running stay set once reached; only the held-up flag can clear again.
 */
#include "game/level/obstacles/gallery/GalleryProbe.h"

#include "engine/core/Time.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/level/Finish.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/player/movement/PlayerMovement.h"

ENGINE_REGISTER_COMPONENT(Obstacles::GalleryProbe)

namespace Obstacles {

void GalleryProbe::Reflect(engine::Reflector& r) {
    r.Field("_character", _character);
    r.Field("_resultLabel", _resultLabel);
    r.Field("_liftLabel", _liftLabel);
    r.Field("_liftHeight", _liftHeight);
}

void GalleryProbe::Awake() {
    Level::Finish::FinishHasBeenCrossed.Subscribe(this, &GalleryProbe::Crossed);
    Beam::Beam::CharacterFell.Subscribe(this, &GalleryProbe::Fell);
    // The lift is measured from this height, so the character must already stand at its starting
    // place when Awake runs.
    if (auto* character = _character.Get()) _startY = character->transform().position().y;
    Show();
}

void GalleryProbe::OnDestroy() {
    // These events are static and outlive this component, so a handler left behind would be called
    // on a destroyed object.
    Level::Finish::FinishHasBeenCrossed.Unsubscribe(this, &GalleryProbe::Crossed);
    Beam::Beam::CharacterFell.Unsubscribe(this, &GalleryProbe::Fell);
}

void GalleryProbe::Crossed(Player::TypeCharacter typeCharacter) {
    // Other racers raise the same event; their crossing does not count as this character's.
    if (typeCharacter == Player::TypeCharacter::Player) _crossed = true;
    Show();
}

void GalleryProbe::Fell() {
    _fell = true;
    Show();
}

void GalleryProbe::FixedUpdate() {
    engine::GameObject* character = _character.Get();
    if (!character) return;
    const engine::Vector3 at = character->transform().position();
    // Starting at 0.5 with a lift height of 1, the character counts as lifted above 1.5, and still
    // does after landing.
    if (at.y - _startY > _liftHeight) _lifted = true;
    auto* movement = character->GetComponent<Player::PlayerMovement>();
    if (!_running && movement && movement->CanMove()) {
        _running = true;
        _windowStartZ = at.z;
        _windowSeconds = 0.0f;
    }
    if (_running && !_crossed && !_fell) {
        _windowSeconds += engine::Time::FixedDeltaTime;
        if (_windowSeconds >= 1.0f) {
            // Going from z = 10 to 10.2 within a window gains 0.2, less than 0.25, so the
            // character is held up; reaching 11 in the next window clears the flag.
            _heldUp = at.z - _windowStartZ < HeldUpDistance;
            _windowStartZ = at.z;
            _windowSeconds = 0.0f;
        }
    }
    Show();
}

void GalleryProbe::Show() {
    if (auto* label = _resultLabel.Get()) {
        // The order sets the precedence: an ending outranks progress, and a crossing outranks a
        // fall, whichever came first.
        const char* text = _crossed   ? "Crossed"
                           : _fell    ? "Fell"
                           : _heldUp  ? "Held up"
                           : _running ? "Running"
                                      : "Waiting";
        label->SetText(text);
    }
    if (auto* label = _liftLabel.Get()) label->SetText(_lifted ? "Lifted" : "Not lifted");
}

}  // namespace Obstacles
