#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/fx/FxEnum.h"
#include "game/player/fx/FxSettings.h"
#include "game/player/fx/PoolSystem.h"

namespace engine {
class Transform;
}

namespace Helpers::FxManager {

// Plays a named one-shot effect at a place for a given time, then stops it and keeps it
// for the next request of the same effect. Copies are made in advance at start; when the
// pool of an effect runs dry a new copy is made, and it joins the pool when its time is up.
class FXManager : public Helpers::PoolSystem<engine::ParticleSystem> {
public:
    // The live manager of the scene; none (and an error line) when there is none.
    static FXManager* Instance();

    void SpawnFX(FxEnum fxEnum, engine::Vector3 position, float playTime);
    // The effect follows `parent` while it plays and is let go of before it is pooled again.
    void SpawnFX(FxEnum fxEnum, engine::Vector3 position, engine::Transform* parent,
                 float playTime);
    void SpawnRandomFX(const std::vector<FxEnum>& names, engine::Vector3 position, float playTime);
    void SpawnRandomFX(const std::vector<FxEnum>& names, engine::Vector3 position,
                       engine::Transform* parent, float playTime);

    const FxSettings* Settings() const { return _fxSettings.get(); }

    void Awake() override;
    void Start() override;
    void Reflect(engine::Reflector& r) override;

private:
    static void SetInstance(FXManager* candidate);
    const engine::ParticleSystem* TemplateOf(FxEnum fxEnum) const;
    FxEnum RandomOf(const std::vector<FxEnum>& names);

    static inline engine::Ref<FXManager> _instance;

    std::shared_ptr<FxSettings> _fxSettings;
};

}  // namespace Helpers::FxManager
