#pragma once

#include <string>

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// What the mediation service tells about the ad behind a callback.
struct MediationAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "INTER", "REWARDED", "BANNER"
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0.0;

    // Leaves the ad unit out: it is one of the service keys.
    std::string ToString() const {
        return "[MediationAdInfo format: " + AdFormat + ", network: " + NetworkName +
               ", placement: " + Placement + "]";
    }
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
