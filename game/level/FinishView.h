#pragma once

#include "engine/core/Component.h"

namespace Level {

// Marks the finish's decoration (arch, banner, floor) so tools and scenes can find it.
class FinishView : public engine::Component {};

}  // namespace Level
