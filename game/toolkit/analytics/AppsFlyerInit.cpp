/*
 * Reads the developer key from the settings and brings up the attribution service with it.
 */
#include "game/toolkit/analytics/AppsFlyerInit.h"

#include <string>

#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "game/toolkit/sdk/IAttributionSdk.h"
#include "game/toolkit/sdk/ToolkitHost.h"
#include "game/toolkit/settings/SDKSettings.h"

namespace Orlix::OrlixToolKit::Runtime {

void AppsFlyerInit::Initilize() {
    const std::string devKey = SDKSettings::Instance()->GetKey("AF_SdkKey");
    // Without a key the service is not touched at all; the error is logged and the game goes on.
    if (devKey.empty()) {
        OrlixGamesLoger::DebugError(
            "[SDK] Can't connect to AppsFlyer. Key is empty. Check the initial data");
        return;
    }
    Sdk::IAttributionSdk& sdk = Sdk::ToolkitHost::Attribution();
    sdk.InitSDK(devKey, "");
    sdk.StartSDK();
    sdk.SetIsDebug(true);
}

}  // namespace Orlix::OrlixToolKit::Runtime
