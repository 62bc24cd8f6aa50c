#pragma once

#include "game/toolkit/subscription/IRateUs.h"

namespace Orlix::OrlixToolKit::Runtime {

// A rate-us prompt that only reports that it was asked for.
class DummyRateUs : public IRateUs {
public:
    void ShowRateUS() override;
};

}  // namespace Orlix::OrlixToolKit::Runtime
