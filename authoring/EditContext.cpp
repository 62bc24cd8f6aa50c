/*
 * Translates between object references in memory and their written form, a scene path or a
 * template name. Reading is strict and throws when a target is missing. Writing tries the scene,
 * then the prototype map, then the templates, and falls back to null with a warning. A separate
 * check walks a whole value and reports whether its references can be found, without throwing for
 * a missing one.
 */
#include "authoring/EditContext.h"

#include "authoring/ObjectPaths.h"
#include "authoring/TemplateCatalog.h"
#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Scene.h"
#include "engine/runtime/TemplateLibrary.h"

namespace Authoring {

EditContext::EditContext(engine::Engine& engine, const engine::Scene& scene,
                         TemplateCatalog& templates)
    : _engine(engine), _scene(scene), _templates(templates) {}

engine::GameObject* EditContext::FindPath(const std::string& path) const {
    // The loader's rule: the first object of each name along the path.
    auto slash = path.find('/');
    // Without a slash the position is npos, and substr then yields the whole path as the root's
    // name.
    std::string rootName = path.substr(0, slash);
    for (engine::GameObject* root : LiveChildren(_scene, nullptr)) {
        if (root->name() != rootName) continue;
        if (slash == std::string::npos) return root;
        // When this root lacks the rest of the path, the search goes on to the next root of the
        // same name. With two roots Wall, Wall/Door finds the second if just that one has a Door.
        if (engine::Transform* t = root->transform().Find(path.substr(slash + 1)))
            return &t->gameObject();
    }
    return nullptr;
}

engine::Object* EditContext::ReadRef(const engine::Json& node) {
    if (!node.is_object())
        engine::detail::Expected("a reference {\"path\": ...} or {\"template\": ...}", node);
    // A template name takes precedence over a path when a node has both; one that is not a string
    // is passed over and the path is tried.
    if (auto it = node.find("template"); it != node.end() && it->is_string()) {
        engine::GameObject* prototype = _templates.Find(it->get<std::string>());
        if (!prototype) throw engine::FieldError("no template \"" + it->get<std::string>() + "\"");
        return prototype;
    }
    auto it = node.find("path");
    if (it == node.end() || !it->is_string())
        engine::detail::Expected("a reference {\"path\": ...} or {\"template\": ...}", node);
    engine::GameObject* found = FindPath(it->get<std::string>());
    if (!found)
        throw engine::FieldError("no object at path \"" + it->get<std::string>() +
                                 "\" in the scene");
    return found;
}

engine::Json EditContext::WriteRef(engine::Object* object) {
    // A component or a transform is written as its object. A null pointer fails these casts and is
    // written as null, without a warning.
    engine::GameObject* go = dynamic_cast<engine::GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<engine::Component*>(object)) go = &c->gameObject();
        if (auto* t = dynamic_cast<engine::Transform*>(object)) go = &t->gameObject();
    }
    if (!go) return nullptr;
    if (go->scene() == &_scene) return engine::Json{{"path", go->transform().Path()}};
    // Comes before the template lookup, because an object inside the prototype would otherwise not
    // be written as its counterpart in the instance.
    if (_prototypeMap)
        if (engine::GameObject* counterpart = _prototypeMap(*go))
            return engine::Json{{"path", counterpart->transform().Path()}};
    engine::GameObject* root = nullptr;
    std::string name = _templates.TemplateHolding(*go, &root);
    // The written form holds a template's name and no path within it, so just the template's root
    // can be expressed.
    if (!name.empty() && root == go) return engine::Json{{"template", name}};
    engine::Debug::LogWarning(
        "{}: a reference to '{}' points outside the scene; it is written empty", where,
        go->transform().Path());
    return nullptr;
}

bool EditContext::ReferencesResolve(const engine::Json& value) {
    if (value.is_array()) {
        for (const auto& item : value)
            if (!ReferencesResolve(item)) return false;
        return true;
    }
    if (!value.is_object()) return true;
    // A lone "path" or "template" string counts as a reference. An object with further members,
    // such as a path beside a speed, is ordinary data and its members are searched instead.
    if (value.size() == 1) {
        if (auto it = value.find("path"); it != value.end() && it->is_string())
            return FindPath(it->get<std::string>()) != nullptr;
        if (auto it = value.find("template"); it != value.end() && it->is_string())
            return _templates.Find(it->get<std::string>()) != nullptr;
    }
    for (const auto& item : value)
        if (!ReferencesResolve(item)) return false;
    return true;
}

}  // namespace Authoring
