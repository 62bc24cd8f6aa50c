/*
 * Abstract back-end that AdManager calls with a placement id once its checks have passed.
 */
#pragma once

#include <string>

namespace Orlix::OrlixToolKit::Runtime {

// Shows interstitial advertisements.
class IInterstial {
public:
    virtual ~IInterstial() = default;
    virtual void ShowInterstitial(const std::string& placementID) = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime
