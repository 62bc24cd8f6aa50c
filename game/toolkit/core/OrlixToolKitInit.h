#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Orlix::OrlixToolKit::Runtime {

// Starts the toolkit as soon as the device has network: it tries every frame until then.
// It survives scene loads, so a start that waits for the network may happen mid-level.
class OrlixToolKitInit : public engine::Component {
public:
    void Awake() override;

    // Checks the network every frame and starts the toolkit on the first frame that has it.
    // The check is said in the log when its answer changes, not every frame.
    static engine::Routine StartWhenReachable();
};

}  // namespace Orlix::OrlixToolKit::Runtime
