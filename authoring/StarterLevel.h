#pragma once

#include "engine/data/Json.h"

namespace Authoring {

class TemplateCatalog;

// What `new` starts a level from: the objects every level scene has (game runner, level
// controller, event system, installers, sky and sun, slider, character, cameras), a road
// root with the start piece under the character, and a finish at its end to move on.
engine::Json StarterLevel(TemplateCatalog& templates);

}  // namespace Authoring
