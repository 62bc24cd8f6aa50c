/*
 * Flattens a scene into a list of paths with JSON states and compares two such lists. Take walks
 * parents before children, an order Changes relies on to report a whole subtree by its top object.
 * Objects are recognised by path alone, so a renamed or moved one shows up as one removed and one
 * added.
 */
#include "authoring/SceneSnapshot.h"

#include <map>
#include <set>

#include "authoring/EditContext.h"
#include "authoring/JsonMerge.h"
#include "authoring/LevelDocument.h"
#include "authoring/ObjectPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Authoring {

SceneSnapshot SceneSnapshot::Take(LevelDocument& document) {
    SceneSnapshot snapshot;
    EditContext& context = document.context();
    std::map<std::string, int> seen;
    for (engine::GameObject* go : AllObjects(document.scene())) {
        std::string key = go->transform().Path();
        // Siblings may share a name: the second object at "Road/Tree" gets the key "Road/Tree #2",
        // so that it is not mistaken for the first.
        if (int n = ++seen[key]; n > 1) key += " #" + std::to_string(n);
        engine::Json state = engine::Json::object();
        const auto& t = go->transform();
        state["active"] = go->activeSelf();
        state["layer"] = go->layer();
        state["tag"] = go->tag();
        state["position"] = Tidy(
            engine::Json::array({t.localPosition().x, t.localPosition().y, t.localPosition().z}));
        state["rotation"] = EulerJson(t.localRotation());
        state["scale"] =
            Tidy(engine::Json::array({t.localScale().x, t.localScale().y, t.localScale().z}));
        std::map<std::string, int> types;
        for (const auto& c : go->components()) {
            if (c->IsDestroyRequested()) continue;
            std::string type = ComponentTypeName(*c);
            // Components are numbered in the same way: a second "Stairs" becomes "Stairs#2" and
            // does not overwrite the first.
            if (int n = ++types[type]; n > 1) type += "#" + std::to_string(n);
            engine::Json fields = Tidy(context.Write(*c));
            // The key appears only on disabled components, so switching one on or off shows as a
            // key that goes or comes.
            if (!c->enabled()) fields["enabled"] = false;
            state[type] = std::move(fields);
        }
        snapshot._objects.emplace_back(std::move(key), std::move(state));
    }
    return snapshot;
}

std::vector<std::string> SceneSnapshot::Changes(const SceneSnapshot& before,
                                                const SceneSnapshot& after) {
    std::vector<std::string> lines;
    std::map<std::string, const engine::Json*> old;
    for (const auto& [key, state] : before._objects) old[key] = &state;
    std::set<std::string> now;
    for (const auto& [key, state] : after._objects) now.insert(key);
    // An added or removed subtree is told once, by its top object.
    auto under = [](const std::string& path, const std::set<std::string>& tops) {
        // The slash matters: with "Road" among the tops, "Road/Stairs" is under it and "Road2" is
        // not.
        for (const auto& top : tops)
            if (path.rfind(top + "/", 0) == 0) return true;
        return false;
    };
    std::set<std::string> removed;
    for (const auto& [key, state] : before._objects)
        if (!now.contains(key) && !under(key, removed)) {
            removed.insert(key);
            lines.push_back("- " + key);
        }
    std::set<std::string> added;
    // Removals were listed first; additions and changes follow in the order of the later scene.
    for (const auto& [key, state] : after._objects) {
        auto it = old.find(key);
        if (it == old.end()) {
            if (!under(key, added)) {
                added.insert(key);
                lines.push_back("+ " + key);
            }
            continue;
        }
        std::vector<std::string> fields;
        Differences(*it->second, state, "", fields);
        for (const auto& field : fields) lines.push_back("~ " + key + ": " + field);
    }
    return lines;
}

}  // namespace Authoring
