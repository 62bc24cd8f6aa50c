#include "game/toolkit/core/OrlixToolKitInit.h"

#include "engine/runtime/Engine.h"
#include "engine/di/ComponentRegistry.h"
#include "game/toolkit/core/OrlixToolKit.h"
#include "game/toolkit/facade/Orlix.h"
#include "game/toolkit/facade/Utility.h"
#include "game/toolkit/sdk/ToolkitHost.h"

ENGINE_REGISTER_COMPONENT(Orlix::OrlixToolKit::Runtime::OrlixToolKitInit)

namespace Orlix::OrlixToolKit::Runtime {

void OrlixToolKitInit::Awake() {
    Sdk::ToolkitHost::EnsureBound(engine());
    if (Infrastructure::Orlix::ShowAd) StartCoroutine(StartWhenReachable());
    engine().DontDestroyOnLoad(gameObject());
}

engine::Routine OrlixToolKitInit::StartWhenReachable() {
    // The first check is said; the frames that follow ask quietly until the answer changes,
    // and the change is said by the check that starts the toolkit. Another starter (the
    // example scene's) may get there first.
    if (!Infrastructure::Utility::CheckInternetConnection()) {
        do {
            co_await engine::NextFrame{};
            if (OrlixToolKit::Instance().wasInitialized()) co_return;
        } while (!Sdk::ToolkitHost::IsReachable());
        Infrastructure::Utility::CheckInternetConnection();
    }
    OrlixToolKit::Instance().Initilize(nullptr);
}

}  // namespace Orlix::OrlixToolKit::Runtime
