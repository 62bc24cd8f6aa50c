#include "game/toolkit/core/ExampleGameManager.h"

#include "engine/di/ComponentRegistry.h"
#include "game/toolkit/core/OrlixToolKit.h"
#include "game/toolkit/core/OrlixToolKitInit.h"
#include "game/toolkit/sdk/ToolkitHost.h"

ENGINE_REGISTER_COMPONENT(Orlix::OrlixToolKit::Runtime::ExampleGameManager)

namespace Orlix::OrlixToolKit::Runtime {

void ExampleGameManager::Awake() {
    Sdk::ToolkitHost::EnsureBound(engine());
    // Offline the services could not start anyway; the start waits for the network, as the
    // game's own start does.
    if (Sdk::ToolkitHost::IsReachable()) {
        OrlixToolKit::Instance().Initilize(nullptr);
    } else {
        StartCoroutine(OrlixToolKitInit::StartWhenReachable());
    }
}

}  // namespace Orlix::OrlixToolKit::Runtime
