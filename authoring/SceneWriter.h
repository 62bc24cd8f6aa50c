#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/Json.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Authoring {

class LevelDocument;

// Puts a document's live scene into the scene file format. An object the file described
// is written with the file's own wording wherever nothing changed; a template instance
// stays an instance ("template" with its "fields" and "overrides" as differences from the
// template), also one that a command copied from a template; a component field is written
// when the file named it or when it differs from the default. Keys keep the file's order;
// new keys go where the loader's documentation lists them.
class SceneWriter {
public:
    explicit SceneWriter(LevelDocument& document);
    engine::Json Write(const engine::Json& original);
    // Objects that came from a template but had to be written out in full (a command
    // changed what an instance cannot say: a part's position, its components or children).
    const std::vector<std::string>& notes() const { return _notes; }

    // The object as the writer would put it (one entry of "objects" or "children").
    engine::Json WriteObject(engine::GameObject& object);

private:
    using PrototypeMap = std::unordered_map<const engine::GameObject*, engine::GameObject*>;

    engine::Json WritePlain(engine::GameObject& object, const engine::Json* node);
    std::optional<engine::Json> WriteInstance(engine::GameObject& object, const std::string& name,
                                              const engine::Json* node);
    engine::Json WriteComponent(engine::Component& component, const engine::Json* node);
    // The fields of `live` to write, given the values it starts from (`base`) and the
    // file's wording (`original`, an object of fields or null).
    engine::Json Body(engine::Component& live, const engine::Json& base,
                      const engine::Json& original);
    engine::Json Canonical(engine::Component& like, const engine::Json& base,
                           const engine::Json& original);
    std::string DetectTemplate(engine::GameObject& object);
    bool MatchRoot(engine::GameObject& object, engine::GameObject& prototype, PrototypeMap& map);
    bool MatchPart(engine::GameObject& object, engine::GameObject& prototype, PrototypeMap& map);
    bool MatchShape(engine::GameObject& object, engine::GameObject& prototype, PrototypeMap& map,
                    bool extrasAllowed);

    LevelDocument& _document;
    std::vector<std::string> _notes;
};

}  // namespace Authoring
