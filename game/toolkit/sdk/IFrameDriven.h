#pragma once

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// A local service that does its background work (loads, file watching, callbacks) in the
// engine's frame, so every callback it raises runs on the game thread.
class IFrameDriven {
public:
    virtual ~IFrameDriven() = default;
    // `unscaledTime`: seconds of frame time since the engine started, unaffected by pauses.
    virtual void OnFrame(double unscaledTime) = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
