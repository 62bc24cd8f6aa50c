#pragma once

#include "engine/core/Component.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// Gives the toolkit's local services their turn in every frame, on the game thread. It lives
// on an object that survives scene loads; its death tells the host that the engine is gone.
class ToolkitHostDriver : public engine::Component {
public:
    void Update() override;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
