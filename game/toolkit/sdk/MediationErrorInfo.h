#pragma once

#include <string>

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// Why the mediation service could not load or show an ad.
struct MediationErrorInfo {
    static constexpr int NoFill = 204;
    static constexpr int NoNetwork = -1009;
    static constexpr int NotReady = -24;
    static constexpr int DisplayFailed = -23;

    int Code = 0;
    std::string Message;

    std::string ToString() const {
        return "[MediationErrorInfo code: " + std::to_string(Code) + ", message: " + Message + "]";
    }
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
