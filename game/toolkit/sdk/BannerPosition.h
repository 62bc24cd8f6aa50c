/*
 * Names the two screen edges at which a centred banner can sit.
 */
#pragma once

namespace Orlix::OrlixToolKit::Runtime::Sdk {

enum class BannerPosition { TopCenter, BottomCenter };

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
