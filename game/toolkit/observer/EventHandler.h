#pragma once

#include <any>
#include <string>

#include "game/toolkit/observer/ObserverHandler.h"

namespace Orlix::OrlixToolKit::Runtime {

// An untyped event parameter: a text, a boxed integer or an information record of an SDK.
using Parameter = std::any;

// The two-argument handler: a label and one parameter.
using EventHandler = ObserverHandler<const std::string&, const Parameter&>;
// The three-argument handler: a label and two parameters.
using EventHandler2 = ObserverHandler<const std::string&, const Parameter&, const Parameter&>;

}  // namespace Orlix::OrlixToolKit::Runtime
