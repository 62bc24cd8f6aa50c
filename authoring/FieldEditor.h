#pragma once

#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Authoring {

class LevelDocument;

// Sets one authored value of an object: a transform or flag ("position", "active", ...)
// or a component's field ("_speed", "Stairs._count", "_settings.FogEnd", "_cameras[1]").
// The value is checked against the field's type by reading it the way the loader does;
// after a component's field changed its OnValidate applies the component's edit rules.
class FieldEditor {
public:
    explicit FieldEditor(LevelDocument& document) : _document(document) {}

    // Empty when the value was set, else one line saying why nothing was changed.
    std::string Set(engine::GameObject& object, const std::string& field,
                    const std::vector<std::string>& valueWords);

    // "name: value" lines of every authored value of the object.
    std::vector<std::string> Describe(engine::GameObject& object);

private:
    std::string SetTransform(engine::GameObject& object, const std::string& field,
                             const std::vector<std::string>& words);
    std::string SetComponentField(engine::GameObject& object, engine::Component& component,
                                  const std::string& path, const std::vector<std::string>& words);

    LevelDocument& _document;
};

}  // namespace Authoring
