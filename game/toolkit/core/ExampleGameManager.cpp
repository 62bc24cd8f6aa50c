#include "game/toolkit/core/ExampleGameManager.h"

#include "engine/di/ComponentRegistry.h"
#include "game/toolkit/core/OrlixToolKit.h"
#include "game/toolkit/sdk/ToolkitHost.h"

ENGINE_REGISTER_COMPONENT(Orlix::OrlixToolKit::Runtime::ExampleGameManager)

namespace Orlix::OrlixToolKit::Runtime {

void ExampleGameManager::Awake() {
    Sdk::ToolkitHost::EnsureBound(engine());
    OrlixToolKit::Instance().Initilize(nullptr);
}

}  // namespace Orlix::OrlixToolKit::Runtime
