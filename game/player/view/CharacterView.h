#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/shop/ShopTypes.h"

class Hud;
namespace Infrastructure::Services {
class PersistentProgress;
}
namespace StaticData {
class PlayerStaticData;
}

namespace Player {

class ModelHat;
class PlayerScaler;

// Dresses the player's character in the selected skin and hat, switches to the invincible
// look when the invulnerable mode starts, and back to the plain look at the finish.
class CharacterView : public engine::Component {
public:
    engine::Event<> SimpleSkinInstalled;

    void Constructor(StaticData::PlayerStaticData* playerData,
                     Infrastructure::Services::PersistentProgress* progress, ::Hud* hud);

    void SetSkin(std::shared_ptr<engine::Material> material);
    void SetHat(ShopGame::TypeHat typeHat);
    void SetSimpleView();
    void SetInvincibilitySkin();

    engine::MeshRenderer* BodyRenderer() const { return _renderer.Get(); }
    // The renderer of the hat worn last (it stays set when the hat is taken off).
    engine::MeshRenderer* HatRenderer() const { return _hetRenderer.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::Reflector& r) override;

private:
    std::vector<engine::Ref<ModelHat>> _modelHats;
    engine::Ref<PlayerScaler> _playerScaler;
    engine::Ref<engine::MeshRenderer> _renderer;
    StaticData::PlayerStaticData* _playerData = nullptr;
    Infrastructure::Services::PersistentProgress* _progress = nullptr;
    ::Hud* _hud = nullptr;
    std::shared_ptr<engine::Material> _currentSkinMaterial;
    engine::Ref<engine::MeshRenderer> _hetRenderer;
    std::shared_ptr<engine::Material> _currentHatMaterial;
};

}  // namespace Player
