/*
 * Turns JSON descriptions into GameObject trees in two passes. Build creates the objects, their
 * components and their children, but only queues the component fields in _pending. ApplyFields
 * then reads the queued fields, once the caller has all roots, so that a field can refer to an
 * object described later. The queue points into the JSON, which must therefore stay alive and
 * unchanged between the two passes. Most mistakes in a description are logged and counted, and
 * building goes on with what is usable.
 */
#include "engine/runtime/ObjectBuilder.h"

#include <set>

#include "engine/core/Debug.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ObjectCopier.h"
#include "engine/runtime/TemplateLibrary.h"

namespace engine {

namespace {

// Resolves the references found in component fields, and writes them back, for one set of roots.
// It keeps the roots by reference, so the caller's vector must outlive it.
class FileContext : public ReflectContext {
public:
    FileContext(Engine& engine, const std::vector<GameObject*>& roots, ObjectBuilder::PathBase base)
        : _engine(engine), _roots(roots), _base(base) {}
    Engine& engine() override { return _engine; }

    // Gives the object itself, either a template's prototype or an object among the roots;
    // "template" wins when both keys are present. The code after each detail::Expected call relies
    // on that call not returning, since it goes on to use the rejected value.
    Object* ReadRef(const Json& node) override {
        if (!node.is_object())
            detail::Expected("a reference {\"path\": ...} or {\"template\": ...}", node);
        if (auto it = node.find("template"); it != node.end()) {
            if (!it->is_string()) detail::Expected("a template name", *it);
            GameObject* prototype = _engine.templates().Get(it->get<std::string>());
            if (!prototype) throw FieldError("no template \"" + it->get<std::string>() + "\"");
            return prototype;
        }
        auto it = node.find("path");
        if (it == node.end() || !it->is_string())
            detail::Expected("a reference {\"path\": ...} or {\"template\": ...}", node);
        return FindPath(it->get<std::string>());
    }

    // A component or transform is written as the path of the object that carries it, so its type
    // is not part of the result. Anything else, including null, becomes a JSON null.
    Json WriteRef(Object* object) override {
        if (auto* go = dynamic_cast<GameObject*>(object)) return Json{{"path", PathOf(*go)}};
        if (auto* c = dynamic_cast<Component*>(object))
            return Json{{"path", PathOf(c->gameObject())}};
        if (auto* t = dynamic_cast<Transform*>(object))
            return Json{{"path", PathOf(t->gameObject())}};
        return nullptr;
    }

private:
    // The inverse of PathOf. Below a template the path leaves out the root's name, and an empty
    // path means the root itself; in a scene the first segment names the root.
    GameObject* FindPath(const std::string& path) {
        if (_base == ObjectBuilder::PathBase::TemplateRoot) {
            if (_roots.empty()) return nullptr;
            if (path.empty()) return _roots.front();
            Transform* t = _roots.front()->transform().Find(path);
            if (!t) throw FieldError("no object at path \"" + path + "\" below the template root");
            return &t->gameObject();
        }
        // For "Canvas/Panel/Title" the root name is "Canvas" and "Panel/Title" is looked up below
        // it. Without a slash, substr takes the whole path as the root name.
        auto slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (GameObject* root : _roots) {
            if (root->name() != rootName) continue;
            if (slash == std::string::npos) return root;
            // Roots may share a name, so a miss below this one moves on to the next instead of
            // failing.
            if (Transform* t = root->transform().Find(path.substr(slash + 1)))
                return &t->gameObject();
        }
        throw FieldError("no object at path \"" + path + "\" in the scene");
    }
    std::string PathOf(GameObject& go) {
        std::string full = go.transform().Path();
        if (_base == ObjectBuilder::PathBase::TemplateRoot) {
            // Drops the root's own name: "Enemy/Body/Gun" becomes "Body/Gun", and "Enemy" alone
            // becomes the empty path that FindPath reads as the root. An instance can thus be
            // renamed without breaking its paths.
            auto slash = full.find('/');
            return slash == std::string::npos ? "" : full.substr(slash + 1);
        }
        return full;
    }

    Engine& _engine;
    const std::vector<GameObject*>& _roots;
    ObjectBuilder::PathBase _base;
};

}  // namespace

ObjectBuilder::ObjectBuilder(Engine& engine, std::string source, PathBase base)
    : _engine(engine), _source(std::move(source)), _base(base) {}

// Only logs and counts; it does not throw, so each caller must itself skip the bad part or keep a
// default.
void ObjectBuilder::Error(const std::string& where, const std::string& what) {
    ++_errors;
    Debug::LogError("{}: {}: {}", _source, where, what);
}

std::unique_ptr<GameObject> ObjectBuilder::Build(const Json& node) {
    return BuildNode(node, "");
}

// Returns a detached tree, or null when the node cannot be built at all. An empty parentPath marks
// a top-level object; the paths here serve the messages only.
std::unique_ptr<GameObject> ObjectBuilder::BuildNode(const Json& node,
                                                     const std::string& parentPath) {
    if (!node.is_object()) {
        Error(parentPath.empty() ? "top level" : "object " + parentPath,
              "expected an object description, got " + std::string(node.type_name()));
        return nullptr;
    }
    // Checked first because an instance takes its name from the template and accepts more keys
    // than a plain object.
    if (node.contains("template")) return BuildTemplateInstance(node, parentPath);

    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            Error(parentPath.empty() ? "a top-level object" : "an object under " + parentPath,
                  "field 'name': expected a text, got " + std::string(it->type_name()) +
                      "; it is called \"GameObject\"");
    }
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    WarnUnknownKeys(node, path, false);
    auto object = std::make_unique<GameObject>(_engine, name);
    // Place, flags, layer and tag are set before the components are added, and the components
    // before the children are built.
    ApplyCommon(*object, node, path);
    if (auto it = node.find("components"); it != node.end()) AddComponents(*object, *it, path);
    if (auto it = node.find("children"); it != node.end()) AddChildren(*object, *it, path);
    return object;
}

std::unique_ptr<GameObject> ObjectBuilder::BuildTemplateInstance(const Json& node,
                                                                 const std::string& parentPath) {
    // The key is certain to exist, because BuildNode comes here only after finding it.
    const Json& templateName = node["template"];
    std::string where = parentPath.empty() ? "top level" : "object under " + parentPath;
    if (!templateName.is_string()) {
        Error(where, "field 'template': expected a template name");
        return nullptr;
    }
    GameObject* prototype = _engine.templates().Get(templateName.get<std::string>());
    if (!prototype) {
        Error(where, "template \"" + templateName.get<std::string>() + "\" is not available");
        return nullptr;
    }
    // The copy is not put in any scene; like a plain object it goes back to the caller, who
    // attaches it.
    auto object = CloneObjectTree(_engine, *prototype);
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string())
            object->SetName(it->get<std::string>());
        else
            Error(where, "field 'name': expected a text, got " + std::string(it->type_name()) +
                             "; the template's name is kept");
    }
    // Taken after the renaming, so messages show the name the instance really has.
    std::string path = parentPath.empty() ? object->name() : parentPath + "/" + object->name();
    WarnUnknownKeys(node, path, true);
    ApplyCommon(*object, node, path);
    // Fields and overrides are queued before this node's own components and children are added, so
    // they can only reach what came with the template.
    if (auto it = node.find("fields"); it != node.end()) QueueOverrides(*object, *it, path);
    if (auto it = node.find("overrides"); it != node.end()) {
        if (!it->is_object()) {
            Error("object " + path, "field 'overrides': expected an object of child paths");
        } else {
            for (auto entry = it->begin(); entry != it->end(); ++entry) {
                // Override keys are paths relative to the instance, such as "Body/Gun", without
                // the instance's own name.
                Transform* child = object->transform().Find(entry.key());
                if (!child) {
                    Error("object " + path, "override for missing child '" + entry.key() + "'");
                    continue;
                }
                // A part's own place and flags, beside its components' fields.
                if (entry.value().is_object())
                    ApplyCommon(child->gameObject(), entry.value(), path + "/" + entry.key());
                // Also called when the value is not an object, since this is where that mistake
                // gets reported.
                QueueOverrides(child->gameObject(), entry.value(), path + "/" + entry.key(), true);
            }
        }
    }
    if (auto it = node.find("components"); it != node.end()) AddComponents(*object, *it, path);
    if (auto it = node.find("children"); it != node.end()) AddChildren(*object, *it, path);
    return object;
}

// Shared by plain objects, template instances and overridden parts. A missing or malformed key
// leaves the current value alone, so an instance keeps what its template had.
void ObjectBuilder::ApplyCommon(GameObject& object, const Json& node, const std::string& path) {
    auto where = "object " + path;
    auto vec3 = [&](const char* key, auto apply) {
        auto it = node.find(key);
        if (it == node.end()) return;
        // Only scale may be a single number, meant for all three axes: 2 gives (2, 2, 2).
        if (it->is_number() && std::string(key) == "scale") {
            float s = it->get<float>();
            apply(Vector3(s, s, s));
            return;
        }
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number()) {
            Error(where, std::string("field '") + key + "': expected an array of 3 numbers");
            return;
        }
        apply(Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()));
    };
    vec3("position", [&](Vector3 v) { object.transform().SetLocalPosition(v); });
    vec3("rotation", [&](Vector3 v) { object.transform().SetLocalEulerAngles(v); });
    vec3("scale", [&](Vector3 v) { object.transform().SetLocalScale(v); });
    if (auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean())
            object.SetActive(it->get<bool>());
        else
            Error(where, "field 'active': expected true or false");
    }
    if (auto it = node.find("layer"); it != node.end()) {
        // A number written with a fraction, even 3.0, is not an integer to the JSON library and is
        // refused.
        if (it->is_number_integer())
            object.SetLayer(it->get<int>());
        else
            Error(where, "field 'layer': expected a whole number");
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string())
            object.SetTag(it->get<std::string>());
        else
            Error(where, "field 'tag': expected a text");
    }
}

// Logged as a warning but counted with the errors. The template keys are accepted only on an
// instance, so "fields" on a plain object is reported.
void ObjectBuilder::WarnUnknownKeys(const Json& node, const std::string& path, bool instance) {
    // A misspelt key would otherwise be dropped without a word.
    static const std::set<std::string, std::less<>> plain = {"name",  "active",     "layer",
                                                             "tag",   "position",   "rotation",
                                                             "scale", "components", "children"};
    static const std::set<std::string, std::less<>> extra = {"template", "fields", "overrides"};
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (plain.contains(it.key()) || (instance && extra.contains(it.key()))) continue;
        ++_errors;
        Debug::LogWarning("{}: object {}: unknown field '{}' is ignored", _source, path, it.key());
    }
}

// Adds the components in list order. A bad entry is skipped alone, and the rest of the list is
// still used.
void ObjectBuilder::AddComponents(GameObject& object, const Json& list, const std::string& path) {
    auto where = "object " + path;
    if (!list.is_array()) {
        Error(where, "field 'components': expected an array");
        return;
    }
    for (const Json& entry : list) {
        const auto typeAt = entry.is_object() ? entry.find("type") : entry.end();
        // The object test comes first, so the iterator is never read for an entry of another kind.
        if (!entry.is_object() || typeAt == entry.end() || !typeAt->is_string()) {
            Error(where, "a component entry: expected an object with a \"type\" text");
            continue;
        }
        const std::string& typeName = typeAt->get_ref<const std::string&>();
        const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
        if (!type) {
            Error(where, "unknown component type \"" + typeName + "\"; the component is left out");
            continue;
        }
        Component* component = object.AddComponent(type->create());
        // Set right away rather than with the queued fields, which is why ApplyFields has to treat
        // "enabled" as a known key.
        if (auto it = entry.find("enabled"); it != entry.end()) {
            if (it->is_boolean())
                component->SetEnabled(it->get<bool>());
            else
                Error(where + ", component " + typeName, "field 'enabled': expected true or false");
        }
        // In one piece: messages name the component this way, and every component has one.
        std::string label;
        // 12 is the length of ", component ": "object A/B" and "Image" need 10 + 12 + 5 = 27
        // characters, so the appends do not have to grow the text.
        label.reserve(where.size() + 12 + typeName.size());
        label.append(where).append(", component ").append(typeName);
        // Keeps the address of the entry inside the caller's JSON, not a copy. The true marks a
        // whole component entry, which also holds "type" and "enabled" beside its fields.
        _pending.push_back({Ref<Component>(component), &entry, true, std::move(label)});
    }
}

void ObjectBuilder::AddChildren(GameObject& object, const Json& list, const std::string& path) {
    if (!list.is_array()) {
        Error("object " + path, "field 'children': expected an array");
        return;
    }
    // A child that could not be built comes back null and is left out; its siblings keep their
    // order.
    for (const Json& child : list)
        if (auto built = BuildNode(child, path)) object.AttachChild(std::move(built));
}

// Queues field values for components that already exist, keyed by their type name. With partKeys
// the keys that ApplyCommon has handled for the same node are passed over, instead of being taken
// for component names.
void ObjectBuilder::QueueOverrides(GameObject& object, const Json& byType, const std::string& path,
                                   bool partKeys) {
    static const std::set<std::string, std::less<>> common = {"active",   "layer",    "tag",
                                                              "position", "rotation", "scale"};
    auto where = "object " + path;
    if (!byType.is_object()) {
        Error(where, "expected an object of component names to field values");
        return;
    }
    for (auto it = byType.begin(); it != byType.end(); ++it) {
        if (partKeys && common.contains(it.key())) continue;
        const ComponentType* type = ComponentRegistry::Instance().Find(it.key());
        Component* target = nullptr;
        if (type)
            for (const auto& c : object.components())
                if (std::type_index(typeid(*c)) == type->type) {
                    target = c.get();
                    break;
                }
        if (!target) {
            Error(where, "no component \"" + it.key() + "\" to set fields on");
            continue;
        }
        _pending.push_back(
            {Ref<Component>(target), &it.value(), false, where + ", component " + it.key()});
    }
}

// Call it after the last Build, with every root that a path may name. Entries are read in the
// order they were queued.
void ObjectBuilder::ApplyFields(const std::vector<GameObject*>& roots) {
    FileContext context(_engine, roots, _base);
    context.source = _source;
    for (auto& pending : _pending) {
        Component* component = pending.component.Get();
        // The queue holds references rather than owning the components, so one that is gone by now
        // is skipped.
        if (!component) continue;
        context.where = pending.where;
        // AddComponents has already used these two keys, so for its entries they are named to the
        // reader apart from the fields. Override values get an empty list, as they hold nothing
        // but fields.
        static constexpr std::string_view EntryKeys[] = {"type", "enabled"};
        Reflector reader(*pending.fields, context,
                         pending.componentEntry ? std::span<const std::string_view>(EntryKeys)
                                                : std::span<const std::string_view>());
        component->Reflect(reader);
        for (const auto& unknown : reader.UnknownFields()) {
            ++_errors;
            Debug::LogWarning("{}: {}: unknown field '{}' is ignored", _source, pending.where,
                              unknown);
        }
    }
    // Drops the pointers into the JSON, so it may be freed now, and a later call does not apply
    // the same fields again.
    _pending.clear();
}

}  // namespace engine
