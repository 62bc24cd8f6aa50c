/*
 * Tells whether an ad overlay must finish its countdown before closing.
 */
#pragma once

namespace Orlix::OrlixToolKit::Runtime::Sdk {

enum class AdOverlayKind { Interstitial, Rewarded };

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
