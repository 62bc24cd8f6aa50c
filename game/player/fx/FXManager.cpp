/*
 * Keeps a single live manager and plays particle effects through it from pools. Awake claims the
 * shared instance, Start fills the pools from the settings, and a spawn takes a waiting copy or
 * makes one, plays it and schedules its return. Templates are looked up by the enum's value, while
 * pools are keyed by its name.
 */
#include "game/player/fx/FXManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_COMPONENT(Helpers::FxManager::FXManager)

namespace Helpers::FxManager {

void FXManager::Reflect(engine::Reflector& r) {
    r.Field("_fxSettings", _fxSettings);
}

FXManager* FXManager::Instance() {
    if (FXManager* alive = _instance.Get()) return alive;
    engine::Debug::LogError("No FxManager Instance was created in scene");
    return nullptr;
}

void FXManager::SetInstance(FXManager* candidate) {
    // The first live manager keeps the place, and a later one destroys its whole game object, not
    // just the component. Once the first is gone the reference reads null and the next candidate
    // can claim it.
    if (FXManager* alive = _instance.Get(); alive && alive != candidate) {
        candidate->engine().Destroy(candidate->gameObject());
        return;
    }
    _instance = engine::Ref<FXManager>(candidate);
}

void FXManager::Awake() {
    SetInstance(this);
}

void FXManager::Start() {
    // A second manager is on its way out: it must not fill pools nobody will use.
    if (_instance.Get() != this) return;
    if (!_fxSettings) {
        engine::Debug::LogError("FXManager on {}: field _fxSettings names no FxSettings record",
                                transform().Path());
        return;
    }
    const auto& datas = _fxSettings->fxDatas;
    for (std::size_t i = 0; i < datas.size(); ++i) {
        const engine::ParticleSystem* original = datas[i].fxTemplate.Get();
        if (!original) {
            engine::Debug::LogError("{}: fxDatas[{}].fxTemplate names no particle system",
                                    _fxSettings->assetPath(), i);
            continue;
        }
        // The entry's index is the enum value, so entry 1 fills the pool named PSGreen; an entry
        // skipped above still holds its place in the numbering.
        const std::string key = PoolKey(static_cast<FxEnum>(i));
        for (int n = 0; n < datas[i].pooledByDefaultCount; ++n) {
            engine::ParticleSystem* copy = CreateInstance(*original);
            if (!copy) continue;
            copy->Stop(true);
            ReturnInstanceToPool(key, copy);
        }
    }
}

const engine::ParticleSystem* FXManager::TemplateOf(FxEnum fxEnum) const {
    const auto index = static_cast<std::size_t>(fxEnum);
    // The unsigned cast turns a negative value into a huge one, so this single bound check covers
    // both ends.
    if (!_fxSettings || index >= _fxSettings->fxDatas.size()) return nullptr;
    return _fxSettings->fxDatas[index].fxTemplate.Get();
}

void FXManager::SpawnFX(FxEnum fxEnum, engine::Vector3 position, float playTime) {
    SpawnFX(fxEnum, position, nullptr, playTime);
}

void FXManager::SpawnFX(FxEnum fxEnum, engine::Vector3 position, engine::Transform* parent,
                        float playTime) {
    const engine::ParticleSystem* original = TemplateOf(fxEnum);
    if (!original) {
        engine::Debug::LogError("FXManager: no effect is set up for {} in {}", PoolKey(fxEnum),
                                _fxSettings ? _fxSettings->assetPath() : "(no settings)");
        return;
    }
    const std::string key = PoolKey(fxEnum);
    engine::ParticleSystem* instance = GetIntanceFromPool(key);
    if (!instance) {
        instance = CreateInstance(*original);
        if (!instance) return;
    } else {
        // A reused copy may still carry the turn of its last parent, so it takes the template's
        // rotation again.
        instance->transform().SetRotation(original->transform().rotation());
    }
    const bool followsParent = parent != nullptr;
    // The parent is set before the position, so the requested place is applied last and holds with
    // or without a parent.
    if (followsParent) instance->transform().SetParent(parent, true);
    instance->transform().SetPosition(position);
    instance->Play();

    // The effect or the manager may be destroyed before the delay is up, for example along with
    // the parent, so the callback holds references it can test instead of raw pointers.
    engine::Ref<engine::ParticleSystem> played(instance);
    engine::Ref<FXManager> self(this);
    // On real time: a paused game must still get its effects back.
    engine::Tweens::DelayedCall(engine(), playTime, [self, played, key, followsParent] {
        engine::ParticleSystem* effect = played.Get();
        FXManager* manager = self.Get();
        if (!effect || !manager) return;
        effect->Stop();
        // A waiting copy left under the parent would be destroyed with it, so it is detached
        // before it enters the pool.
        if (followsParent) effect->transform().SetParent(nullptr, true);
        manager->ReturnInstanceToPool(key, effect);
    }).SetLink(gameObject());
}

FxEnum FXManager::RandomOf(const std::vector<FxEnum>& names) {
    // The list must not be empty, as there would be no valid index to draw; SpawnRandomFX checks
    // this first.
    return names[static_cast<std::size_t>(
        engine().random().Range(0, static_cast<int>(names.size())))];
}

void FXManager::SpawnRandomFX(const std::vector<FxEnum>& names, engine::Vector3 position,
                              float playTime) {
    SpawnRandomFX(names, position, nullptr, playTime);
}

void FXManager::SpawnRandomFX(const std::vector<FxEnum>& names, engine::Vector3 position,
                              engine::Transform* parent, float playTime) {
    if (names.empty()) {
        engine::Debug::LogError("FXManager: SpawnRandomFX was given no effect to choose from");
        return;
    }
    SpawnFX(RandomOf(names), position, parent, playTime);
}

}  // namespace Helpers::FxManager
