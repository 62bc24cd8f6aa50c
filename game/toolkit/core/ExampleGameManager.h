#pragma once

#include "engine/core/Component.h"

namespace Orlix::OrlixToolKit::Runtime {

// The plainest way to start the toolkit: at once, network or not.
class ExampleGameManager : public engine::Component {
public:
    void Awake() override;
};

}  // namespace Orlix::OrlixToolKit::Runtime
