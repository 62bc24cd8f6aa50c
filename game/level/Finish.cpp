#include "game/level/Finish.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/Chest.h"
#include "game/player/contacts/ContactOwner.h"
#include "game/player/scaler/PlayerScaler.h"

ENGINE_REGISTER_COMPONENT(Level::Finish)

namespace Level {

void Finish::Reflect(engine::Reflector& r) {
    r.Field("_vfxConfetti", _vfxConfetti);
    r.Field("_collider", _collider);
    r.Field("_chest", _chest);
}

void Finish::Awake() {
    FinishHasBeenCrossed.Subscribe(this, &Finish::DisableCollider);
}

void Finish::OnDestroy() {
    FinishHasBeenCrossed.Unsubscribe(this, &Finish::DisableCollider);
}

void Finish::OnTriggerEnter(engine::Collider& other) {
    if (_closed) return;
    auto* scaler = Player::ContactOwner(other).GetComponent<Player::PlayerScaler>();
    if (!scaler) return;
    if (GameInput::IControl* control = scaler->Control()) control->SetDefaultValue();
    if (auto* confetti = _vfxConfetti.Get()) confetti->SetActive(true);
    // The chest opens whoever crosses: a boss's win still ends the level at the finish.
    if (auto* chest = _chest.Get()) chest->OpenChestAnimation(Player::TypeCharacter::Player);
    FinishHasBeenCrossedInvoke(scaler->TypeCharacter());
}

void Finish::DisableCollider(Player::TypeCharacter) {
    _closed = true;
    // Switched off inside the contact that crossed it, the line would keep the crossing
    // character from hearing of that contact (it stops and turns on it); it goes off once
    // this step's contacts are delivered, and stays shut meanwhile.
    StartCoroutine(DisableLineCo());
}

engine::Routine Finish::DisableLineCo() {
    co_await engine::NextFrame{};
    if (auto* line = _collider.Get()) line->SetEnabled(false);
}

}  // namespace Level
