#pragma once

#include "engine/core/Component.h"
#include "game/shop/ShopTypes.h"

namespace Player {

// Tags one hat model under the character with the hat it shows.
class ModelHat : public engine::Component {
public:
    ShopGame::TypeHat Hat() const { return _typeHat; }
    void Reflect(engine::Reflector& r) override;

private:
    ShopGame::TypeHat _typeHat = ShopGame::TypeHat::Without;
};

}  // namespace Player
