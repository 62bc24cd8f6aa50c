#pragma once

#include "game/toolkit/analytics/ISDKInit.h"

namespace Orlix::OrlixToolKit::Runtime {

// The starter of a store back-end that needs no start.
class MuntaInit : public ISDKInit {
public:
    void Initilize() override {}
};

}  // namespace Orlix::OrlixToolKit::Runtime
