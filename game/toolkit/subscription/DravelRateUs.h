#pragma once

#include "game/toolkit/subscription/IRateUs.h"

namespace Orlix::OrlixToolKit::Runtime {

// A rate-us prompt for builds that have none.
class DravelRateUs : public IRateUs {
public:
    void ShowRateUS() override {}
};

}  // namespace Orlix::OrlixToolKit::Runtime
