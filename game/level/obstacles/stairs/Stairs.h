#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Obstacles::Stairs {

// A staircase laid out by the level's author from copies of one step: the top step is the
// shortest, each step below is one depth unit longer, and the bottom one lets the
// character's height go so that it can climb.
class Stairs : public engine::Component {
public:
    // Authoring: replaces every child of the stairs with _count fresh steps in place.
    void CreateStairs();

    const std::vector<engine::Ref<engine::GameObject>>& Steps() const { return _stairs; }
    void SetLayout(int count, float length, float width, float height) {
        _count = count;
        _length = length;
        _width = width;
        _height = height;
    }

    void OnValidate() override;
    void Reflect(engine::Reflector& r) override;
    void AuthoringCommands(engine::AuthoringCommandList& commands) override;

private:
    void ClearOldStairs();
    void CreateNewStairs();
    void SetOnPosition();

    engine::Ref<engine::GameObject> _step;
    int _count = 4;
    float _length = 1.0f;
    float _width = 4.0f;
    float _height = 0.25f;
    std::vector<engine::Ref<engine::GameObject>> _stairs;
};

}  // namespace Obstacles::Stairs
