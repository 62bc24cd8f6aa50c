#pragma once

#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "tools/funnel/lib/LevelFunnel.h"

namespace Tools {

// The funnel as a picture a designer reads at a glance: one line per level with a bar of
// its starts, the share won (green) and lost (red) inside it, and the median time and the
// advertisements shown written beside it.
engine::Bitmap DrawFunnel(const std::vector<FunnelRow>& rows, const std::string& title);

}  // namespace Tools
