#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Orlix::OrlixToolKit::Runtime {

// A source of remote configuration. This base has no values: it logs what was asked and
// answers with the empty text.
class RemoteConfigsHandler {
public:
    virtual ~RemoteConfigsHandler() = default;

    // `UpdateAction` runs whenever new values arrived.
    virtual void RegisterUpdate(std::function<void()> UpdateAction);
    virtual std::string GetValue(const std::string& key, const std::string& defaultValue);
    virtual void LogValues(const std::string& key, const std::string& defaultValue);

protected:
    void InvokeConfigUpdate();

private:
    engine::Event<> _OnConfigUpdated;
};

}  // namespace Orlix::OrlixToolKit::Runtime
