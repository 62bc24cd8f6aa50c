#pragma once

#include "engine/data/EnumNames.h"

namespace engine {

// The shape of a tween's progress over one pass. Out-quad is what a tween gets unless it asks
// for something else: it starts briskly and settles, which suits most interface motion.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {

// Progress for a time fraction t: exactly 0 at t <= 0 and exactly 1 at t >= 1. Back and
// elastic curves leave 0..1 in between.
float Evaluate(Ease ease, float t);

}  // namespace Easing
}  // namespace engine

ENGINE_ENUM_NAMES(engine::Ease, "Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic",
                  "InOutCubic", "InSine", "OutSine", "InOutSine", "InExpo", "OutExpo", "InOutExpo",
                  "InBack", "OutBack", "InOutBack", "InElastic", "OutElastic", "InOutElastic",
                  "InBounce", "OutBounce", "InOutBounce");
