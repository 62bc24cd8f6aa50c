#pragma once

#include "game/toolkit/analytics/IDesignEvent.h"

namespace Orlix::OrlixToolKit::Runtime {

// Design events sent to the attribution service.
class AppsFlyerDesignEvents : public IDesignEvent {
public:
    void SendDesignEvent(const std::string& eventName, const DesignEventValues& values) override;
};

}  // namespace Orlix::OrlixToolKit::Runtime
