#include "game/toolkit/sdk/ToolkitHostDriver.h"

#include "engine/di/ComponentRegistry.h"
#include "game/toolkit/sdk/ToolkitHost.h"

ENGINE_REGISTER_COMPONENT(Orlix::OrlixToolKit::Runtime::Sdk::ToolkitHostDriver)

namespace Orlix::OrlixToolKit::Runtime::Sdk {

void ToolkitHostDriver::Update() {
    // Only the driver of the current binding: an older one may linger until its frame ends.
    if (ToolkitHost::IsAnchor(gameObject())) ToolkitHost::Pump();
}

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
