#pragma once

namespace Orlix::OrlixToolKit::Runtime {

// Shows and hides the banner.
class IBannerAd {
public:
    virtual ~IBannerAd() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime
