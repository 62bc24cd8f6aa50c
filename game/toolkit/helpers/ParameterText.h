#pragma once

#include <string>

#include "game/toolkit/observer/EventHandler.h"

namespace Orlix::OrlixToolKit::Runtime {

// The text form of an untyped event parameter, as a handler that wants text reads it.
class ParameterText {
public:
    // Texts as they are, integers in decimal, booleans as "True"/"False", SDK records by
    // their own text form; an empty parameter is the empty text.
    static std::string ToText(const Parameter& parameter);
};

}  // namespace Orlix::OrlixToolKit::Runtime
