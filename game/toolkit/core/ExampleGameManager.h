#pragma once

#include "engine/core/Component.h"

namespace Orlix::OrlixToolKit::Runtime {

// The plainest way to start the toolkit: at once when the device has network, else on the
// first frame that has it.
class ExampleGameManager : public engine::Component {
public:
    void Awake() override;
};

}  // namespace Orlix::OrlixToolKit::Runtime
