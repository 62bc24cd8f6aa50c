#pragma once

namespace Orlix::OrlixToolKit::Runtime {

// Starts one outside service.
class ISDKInit {
public:
    virtual ~ISDKInit() = default;
    virtual void Initilize() = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime
