#pragma once

#include "game/toolkit/observer/AdTypes.h"

namespace Orlix::OrlixToolKit::Runtime {

// Whether an ad of a type is loaded and can be shown now.
class IAdAvaliability {
public:
    virtual ~IAdAvaliability() = default;
    virtual bool IsAdAvaliable(AdTypes type) = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime
