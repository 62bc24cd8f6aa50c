/*
 * Names the platforms that analytics key pairs can be stored for.
 */
#pragma once

namespace Orlix::OrlixToolKit::Runtime::Sdk {

enum class AnalyticsPlatform { Android, IPhone };

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
