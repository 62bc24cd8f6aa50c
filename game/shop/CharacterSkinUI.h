#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/shop/ShopTypes.h"

namespace engine {
class Animator;
class Material;
class MeshRenderer;
}  // namespace engine
namespace Player {
class ModelHat;
}

namespace ShopGame {

// The shop's preview of the character, created once for the whole run: it wears the choice
// of the shop and dances when the choice changes.
class CharacterSkinUI : public engine::Component {
public:
    static int ShopDance();

    void SetSkin(std::shared_ptr<engine::Material> material, bool danceAnimation);
    void SetHat(ShopGame::TypeHat typeHat, bool danceAnimation);
    void ShopDanceAnimation();

    engine::MeshRenderer* BodyRenderer() const { return _renderer.Get(); }
    // The hat model shown now, or none.
    Player::ModelHat* ShownHat() const;

    // The dance clip's end: back to standing.
    bool HandleMessage(std::string_view message) override;
    void Reflect(engine::Reflector& r) override;

private:
    std::vector<engine::Ref<Player::ModelHat>> _modelHats;
    engine::Ref<engine::MeshRenderer> _renderer;
    engine::Ref<engine::Animator> _animator;
};

}  // namespace ShopGame
