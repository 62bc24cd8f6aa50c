/*
 * Gives progression states fixed numeric values, with zero meaning undefined.
 */
#pragma once

namespace Orlix::OrlixToolKit::Runtime::Sdk {

enum class AnalyticsProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
