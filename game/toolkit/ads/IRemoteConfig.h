#pragma once

#include <memory>

namespace Orlix::OrlixToolKit::Runtime {

class RemoteConfigsHandler;

// Something tuned by remote configuration.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void UpdateConfigs() = 0;
    virtual void Init(std::shared_ptr<RemoteConfigsHandler> handler) = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime
