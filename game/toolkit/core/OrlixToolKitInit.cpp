#include "game/toolkit/core/OrlixToolKitInit.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "game/toolkit/core/OrlixToolKit.h"
#include "game/toolkit/facade/Orlix.h"
#include "game/toolkit/facade/Utility.h"
#include "game/toolkit/sdk/ToolkitHost.h"

ENGINE_REGISTER_COMPONENT(Orlix::OrlixToolKit::Runtime::OrlixToolKitInit)

namespace Orlix::OrlixToolKit::Runtime {

void OrlixToolKitInit::Awake() {
    Sdk::ToolkitHost::EnsureBound(engine());
    if (Infrastructure::Orlix::ShowAd) StartCoroutine(TryInitializeOrlixToolKit());
    engine().DontDestroyOnLoad(gameObject());
}

engine::Routine OrlixToolKitInit::TryInitializeOrlixToolKit() {
    while (!Infrastructure::Utility::CheckInternetConnection()) co_await engine::NextFrame{};
    OrlixToolKit::Instance().Initilize(nullptr);
}

}  // namespace Orlix::OrlixToolKit::Runtime
