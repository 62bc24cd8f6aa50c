#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/data/Json.h"

namespace Authoring {

class LevelDocument;

// Every object of a scene with its flags, transform and authored fields, keyed by path, so
// that what a command changed can be told in lines ("+ Road/RoadModule (2)",
// "~ Road/Stairs: Stairs._count: 3 -> 4").
class SceneSnapshot {
public:
    static SceneSnapshot Take(LevelDocument& document);
    // The changes from `before` to `after`, one line each.
    static std::vector<std::string> Changes(const SceneSnapshot& before,
                                            const SceneSnapshot& after);

private:
    std::vector<std::pair<std::string, engine::Json>> _objects;
};

}  // namespace Authoring
