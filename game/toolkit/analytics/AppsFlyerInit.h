#pragma once

#include "game/toolkit/analytics/ISDKInit.h"

namespace Orlix::OrlixToolKit::Runtime {

// Starts the attribution service with the developer key of the settings.
class AppsFlyerInit : public ISDKInit {
public:
    void Initilize() override;
};

}  // namespace Orlix::OrlixToolKit::Runtime
