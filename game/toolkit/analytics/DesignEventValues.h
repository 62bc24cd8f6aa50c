#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Orlix::OrlixToolKit::Runtime {

// The values of a design event, text to text, in the order they were added.
using DesignEventValues = std::vector<std::pair<std::string, std::string>>;

}  // namespace Orlix::OrlixToolKit::Runtime
