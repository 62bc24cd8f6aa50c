/*
 * Hands design events unchanged to the attribution service, which is fetched from the host on each
 * call and not kept.
 */
#include "game/toolkit/analytics/AppsFlyerDesignEvents.h"

#include "game/toolkit/sdk/IAttributionSdk.h"
#include "game/toolkit/sdk/ToolkitHost.h"

namespace Orlix::OrlixToolKit::Runtime {

void AppsFlyerDesignEvents::SendDesignEvent(const std::string& eventName,
                                            const DesignEventValues& values) {
    Sdk::ToolkitHost::Attribution().SendEvent(eventName, values);
}

}  // namespace Orlix::OrlixToolKit::Runtime
