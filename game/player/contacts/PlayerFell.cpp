/*
 * Polls the object's height from a coroutine and raises the shared fall event once it reaches the
 * threshold. Start begins the watch; a fall raised from elsewhere, or destruction, ends it through
 * StopCheck.
 */
#include "game/player/contacts/PlayerFell.h"

#include "engine/core/Transform.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/level/obstacles/beam/Beam.h"

ENGINE_REGISTER_COMPONENT(Player::PlayerFell)

namespace Player {

void PlayerFell::Reflect(engine::Reflector& r) {
    r.Field("_minFinishLine", _minFinishLine);
}

void PlayerFell::Awake() {
    Obstacles::Beam::Beam::CharacterFell.Subscribe(this, &PlayerFell::StopCheck);
}

void PlayerFell::Start() {
    _checkHeight = StartCoroutine(CheckHeightCo());
}

void PlayerFell::OnDestroy() {
    Obstacles::Beam::Beam::CharacterFell.Unsubscribe(this, &PlayerFell::StopCheck);
    StopCheck();
}

void PlayerFell::StopCheck() {
    if (_checkHeight.IsRunning()) StopCoroutine(_checkHeight);
}

engine::Routine PlayerFell::CheckHeightCo() {
    int frames = 0;
    while (true) {
        co_await engine::NextFrame{};
        if (++frames < SampleEveryFrames) continue;
        frames = 0;
        // The bound is inclusive: with the default of -5, a height of -5 counts as fallen and -4.9
        // does not.
        if (transform().position().y <= _minFinishLine) {
            // The raise reaches StopCheck too; the watch ends here either way.
            Obstacles::Beam::Beam::CharacterFellInvoke();
            co_return;
        }
    }
}

}  // namespace Player
