/*
 * Opens the chest and sprays its gems. OpenChestAnimation only sets the animator's trigger; the
 * throw starts when the OnOpenChest message reaches HandleMessage, and runs as a coroutine that
 * launches the gems in list order. SetGems fills that list during authoring, and ThrowGems
 * previews the same coroutine.
 */
#include "game/level/Chest.h"

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Level::Chest)

namespace Level {

const int Chest::Open = engine::Animator::StringToHash("Open");

void Chest::Reflect(engine::Reflector& r) {
    r.Field("_throwPoint", _throwPoint);
    r.Field("_animator", _animator);
    r.Field("_gems", _gems);
}

void Chest::OpenChestAnimation(Player::TypeCharacter typeCharacter) {
    if (typeCharacter != Player::TypeCharacter::Player) return;
    if (auto* animator = _animator.Get()) animator->SetTrigger(Open);
}

void Chest::OnOpenChest() {
    StartCoroutine(ThrowGemsCo());
}

bool Chest::HandleMessage(std::string_view message) {
    if (message != "OnOpenChest") return false;
    OnOpenChest();
    return true;
}

engine::Routine Chest::ThrowGemsCo() {
    const engine::Seconds wait{ThrowInterval};
    // The size is read again after each wait and gems are reached by index, so a list changed
    // between throws leaves no stale iterator.
    for (std::size_t i = 0; i < _gems.size(); ++i) {
        engine::Rigidbody* gem = _gems[i].Get();
        engine::Transform* throwPoint = _throwPoint.Get();
        // A missing gem or throw point skips the throw but still spends the interval.
        if (gem && throwPoint) {
            engine::Random& random = engine().random();
            const int a = random.Range(-15, 15);
            const int b = random.Range(-15, 15);
            // The tilt must be set before up() is read below, as it is what gives each gem its own
            // direction.
            throwPoint->SetLocalEulerAngles({static_cast<float>(a), 1.0f, static_cast<float>(b)});
            gem->SetAngularVelocity({random.Range(-_gemRotationSpeed, _gemRotationSpeed),
                                     random.Range(-_gemRotationSpeed, _gemRotationSpeed),
                                     random.Range(-_gemRotationSpeed, _gemRotationSpeed)});
            gem->AddForce(throwPoint->up() * ThrowImpulse, engine::ForceMode::Impulse);
        }
        co_await wait;
    }
}

std::string Chest::SetGems() {
    _gems.clear();
    for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
        if (&body->gameObject() == &gameObject()) continue;  // descendants only
        _gems.emplace_back(body);
    }
    return {};
}

std::string Chest::ThrowGems() {
    // Both checks report what the coroutine would otherwise pass over in silence.
    if (_gems.empty()) return "the chest has no gems: run SetGems first";
    if (!_throwPoint) return "field _throwPoint names no throw point";
    StartCoroutine(ThrowGemsCo());
    return {};
}

void Chest::AuthoringCommands(engine::AuthoringCommandList& commands) {
    commands.push_back({"SetGems", "collect the rigid bodies inside the chest as its gems",
                        [this](const std::vector<std::string>&) { return SetGems(); }});
    commands.push_back({"ThrowGems", "throw the gems out to preview the spray",
                        [this](const std::vector<std::string>&) { return ThrowGems(); }});
}

}  // namespace Level
