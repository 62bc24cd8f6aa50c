#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/Json.h"

namespace engine {

class Engine;
class GameObject;
class Component;

// Builds object trees from scene and template files in two passes: first every object and
// component, then the authored field values, so that references may point anywhere in
// the file. The format of one object:
//   { "name": "Hud", "active": true, "layer": 5, "tag": "Player",
//     "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z] or s,
//     "components": [ { "type": "Hud", "enabled": true, "<field>": <value>, ... } ],
//     "children": [ ... ] }
// or an instance of a template, with the same transform keys and
//   { "template": "Player", "fields": { "<Component>": { ... } },
//     "overrides": { "Child/Path": { "<Component>": { ... }, "position": [x, y, z] } },
//     "children": [ ... ] }
// where an override may also set the part's "active", "layer", "tag", "position",
// "rotation" and "scale".
// References are { "path": "A/B" } (from the scene's roots, or from the template's root
// where "" is the root itself) or { "template": "Name" }.
class ObjectBuilder {
public:
    enum class PathBase { SceneRoots, TemplateRoot };

    ObjectBuilder(Engine& engine, std::string source, PathBase base);

    // First pass: one object (and its subtree). Null when the node is not an object. The
    // node is read again by ApplyFields: it must outlive that call.
    std::unique_ptr<GameObject> Build(const Json& node);
    // Second pass: the field values, with references resolved against `roots`.
    void ApplyFields(const std::vector<GameObject*>& roots);

    int errorCount() const { return _errors; }

private:
    struct PendingFields {
        Ref<Component> component;
        const Json* fields;   // in the node given to Build
        bool componentEntry;  // holds the entry's "type" and "enabled" beside the fields
        std::string where;
    };

    std::unique_ptr<GameObject> BuildNode(const Json& node, const std::string& path);
    std::unique_ptr<GameObject> BuildTemplateInstance(const Json& node, const std::string& path);
    void ApplyCommon(GameObject& object, const Json& node, const std::string& path);
    void AddComponents(GameObject& object, const Json& list, const std::string& path);
    void AddChildren(GameObject& object, const Json& list, const std::string& path);
    // `partKeys`: an override of a part, which may also hold the part's transform and flags.
    void QueueOverrides(GameObject& object, const Json& byType, const std::string& path,
                        bool partKeys = false);
    void WarnUnknownKeys(const Json& node, const std::string& path, bool templateInstance);
    void Error(const std::string& where, const std::string& what);

    Engine& _engine;
    std::string _source;
    PathBase _base;
    std::vector<PendingFields> _pending;
    int _errors = 0;
};

}  // namespace engine
