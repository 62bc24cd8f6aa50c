/*
 * Walks the live object tree of a scene to resolve slash-separated paths, list objects and pick
 * free names. The tree walks go through LiveChildren, so an object whose destruction was requested
 * is left out with its whole subtree, and its name counts as free again. Results are plain
 * pointers into the scene, which keeps ownership.
 */
#include "authoring/ObjectPaths.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/di/ComponentRegistry.h"

namespace Authoring {

std::vector<engine::GameObject*> LiveChildren(const engine::Scene& scene,
                                              const engine::GameObject* parent) {
    std::vector<engine::GameObject*> result;
    const auto& list = parent ? parent->children() : scene.roots();
    for (const auto& child : list)
        if (!child->IsDestroyRequested()) result.push_back(child.get());
    return result;
}

engine::GameObject* FindObject(const engine::Scene& scene, std::string_view path,
                               std::string* error) {
    // A caller that passes no `error` just gets null.
    auto fail = [&](std::string why) -> engine::GameObject* {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (path.empty()) return fail("an empty object path");
    const engine::GameObject* parent = nullptr;
    std::string walked;
    while (true) {
        const auto slash = path.find('/');
        // Without a slash, find gives npos and substr takes the whole rest, so the last part needs
        // no special case.
        const std::string part(path.substr(0, slash));
        engine::GameObject* found = nullptr;
        // Counting goes on past the first match, at each level of the path, since an ambiguous
        // parent would make its child ambiguous too.
        int matches = 0;
        for (engine::GameObject* child : LiveChildren(scene, parent))
            if (child->name() == part) {
                if (!found) found = child;
                ++matches;
            }
        const std::string here = walked.empty() ? part : walked + "/" + part;
        if (matches == 0)
            return fail("no object \"" + here + "\"" +
                        (walked.empty() ? " among the scene's roots" : ""));
        if (matches > 1)
            return fail("\"" + here + "\" is ambiguous: " + std::to_string(matches) +
                        " objects have that path (rename one first)");
        if (slash == std::string_view::npos) return found;
        parent = found;
        walked = here;
        path = path.substr(slash + 1);
    }
}

std::vector<engine::GameObject*> AllObjects(const engine::Scene& scene) {
    std::vector<engine::GameObject*> all = LiveChildren(scene, nullptr);
    std::vector<engine::GameObject*> ordered;
    // The lambda gets itself as `self` so that it can recurse; pushing before descending puts
    // parents first.
    auto visit = [&](auto& self, engine::GameObject* go) -> void {
        ordered.push_back(go);
        for (engine::GameObject* child : LiveChildren(scene, go)) self(self, child);
    };
    for (engine::GameObject* root : all) visit(visit, root);
    return ordered;
}

std::string UniqueChildName(const engine::Scene& scene, const engine::GameObject* parent,
                            const std::string& wanted) {
    auto taken = [&](const std::string& name) {
        for (engine::GameObject* child : LiveChildren(scene, parent))
            if (child->name() == name) return true;
        return false;
    };
    if (!taken(wanted)) return wanted;
    // With "Stairs" and "Stairs (2)" taken, i = 2 fails and i = 3 returns "Stairs (3)".
    for (int i = 2;; ++i) {
        std::string candidate = wanted + " (" + std::to_string(i) + ")";
        if (!taken(candidate)) return candidate;
    }
}

std::string ComponentTypeName(const engine::Component& component) {
    // typeid of a reference gives the dynamic type, so the lookup is made for the concrete
    // component class.
    if (const auto* type = engine::ComponentRegistry::Instance().Find(typeid(component)))
        return type->name;
    return engine::ShortTypeName(engine::Demangle(typeid(component).name()));
}

}  // namespace Authoring
