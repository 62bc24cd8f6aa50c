/*
 * Contract for sending a named event with its values, separate from level reports so a class can
 * implement either.
 */
#pragma once

#include <string>

#include "game/toolkit/analytics/DesignEventValues.h"

namespace Orlix::OrlixToolKit::Runtime {

// Free-form design events.
class IDesignEvent {
public:
    virtual ~IDesignEvent() = default;
    virtual void SendDesignEvent(const std::string& eventName, const DesignEventValues& values) = 0;
};

}  // namespace Orlix::OrlixToolKit::Runtime
