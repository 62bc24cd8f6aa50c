#pragma once

#include "game/toolkit/analytics/ISDKInit.h"
#include "game/toolkit/mediation/IBannerAd.h"

namespace Orlix::OrlixToolKit::Runtime {

// The starter of a publisher's own ad SDK, which needs no start from the toolkit.
class DravelInit : public ISDKInit, public IBannerAd {
public:
    void Initilize() override {}
    void ShowBanner() override;
    void HideBanner() override;
};

}  // namespace Orlix::OrlixToolKit::Runtime
