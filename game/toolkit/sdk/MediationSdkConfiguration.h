#pragma once

#include <string>

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// What the mediation service reports once it has initialized.
struct MediationSdkConfiguration {
    bool IsSuccessfullyInitialized = true;
    std::string CountryCode;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
