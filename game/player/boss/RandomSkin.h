#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace StaticData {
class PlayerStaticData;
}

namespace Boss {

// Dresses the boss in a skin of the catalogue picked at random when it is created.
class RandomSkin : public engine::Component {
public:
    void Constructor(StaticData::PlayerStaticData* playerData);

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::MeshRenderer> _renderer;
    StaticData::PlayerStaticData* _playerData = nullptr;
};

}  // namespace Boss
