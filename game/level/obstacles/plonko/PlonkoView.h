#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Obstacles::PlonkoObstacles {

// Chooses, while the level is authored, which of the figure's two looks it wears. The head
// bobs on a transform of its own, apart from the body's looks, so it carries its two looks
// in the optional _headGold and _headSimple.
class PlonkoView : public engine::Component {
public:
    void SetGold(bool isGold) {
        _isGold = isGold;
        OnValidate();
    }
    bool IsGold() const { return _isGold; }

    void OnValidate() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::GameObject> _plonkoGold;
    engine::Ref<engine::GameObject> _plonkoSimple;
    bool _isGold = false;
    engine::Ref<engine::GameObject> _headGold;
    engine::Ref<engine::GameObject> _headSimple;
};

}  // namespace Obstacles::PlonkoObstacles
