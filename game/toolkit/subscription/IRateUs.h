#pragma once

namespace Orlix::OrlixToolKit::Runtime {

// A rate-the-game prompt.
class IRateUs {
public:
    virtual ~IRateUs() = default;
    virtual void ShowRateUS() = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime
