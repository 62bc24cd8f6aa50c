#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Obstacles::Cannon {

// The looks a cannonball may wear; each time it leaves the pool it shows one at random.
class ViewCore : public engine::Component {
public:
    void SetRandomView();

    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;

private:
    std::vector<engine::Ref<engine::GameObject>> _views;
};

}  // namespace Obstacles::Cannon
