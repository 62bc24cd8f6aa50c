/*
 * Turns the edited scene back into JSON, keeping the file's key order and wording where values did
 * not change. WriteObject chooses between a plain object and a template instance, and both forms
 * come back to it for children. Component fields go through Body, which compares what the file's
 * wording reads as with what the live component writes. An instance whose shape or differences do
 * not fit the template form is written in full, with a line in _notes. While an instance is
 * compared, the document's context holds a prototype map that must be cleared before the map goes
 * away.
 */
#include "authoring/SceneWriter.h"

#include <cmath>
#include <functional>
#include <typeinfo>

#include "authoring/EditContext.h"
#include "authoring/JsonMerge.h"
#include "authoring/LevelDocument.h"
#include "authoring/ObjectPaths.h"
#include "authoring/TemplateCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/Engine.h"

namespace Authoring {

namespace {

using engine::Json;

// One key that may go into an object's JSON. `same` counts only if the file has the key, `needed`
// only if it does not.
struct Entry {
    std::string key;
    Json value;
    bool needed = false;  // written even where the file did not have the key
    bool same = false;    // the file's wording still says this
};

// The keys in the file's order; new keys where `entries` (in documented order) put them.
Json Assemble(const std::vector<Entry>& entries, const Json* node) {
    // A key's rank is its index in `entries`; entries.size() means the key is unknown, and such a
    // key is dropped from the output.
    auto rank = [&](const std::string& key) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].key == key) return i;
        return entries.size();
    };
    std::vector<std::pair<std::string, Json>> out;
    if (node)
        for (auto it = node->begin(); it != node->end(); ++it) {
            const std::size_t r = rank(it.key());
            if (r == entries.size()) continue;
            // A known key that the file has stays even when its value is now the default, so
            // "layer": 0 does not vanish.
            out.emplace_back(it.key(), entries[r].same ? it.value() : entries[r].value);
        }
    for (const Entry& entry : entries) {
        if ((node && node->contains(entry.key)) || !entry.needed) continue;
        const std::size_t r = rank(entry.key);
        // If the file has "name" and "children" (ranks 0 and 8 for a plain object), a new
        // "position" (rank 4) passes the first and goes in before the second.
        auto at = out.begin();
        while (at != out.end() && rank(at->first) < r) ++at;
        out.insert(at, {entry.key, entry.value});
    }
    Json result = Json::object();
    for (auto& [key, value] : out) result[key] = std::move(value);
    return result;
}

// Empty for a missing key or a malformed value, which callers treat as wording that cannot be
// kept. With `allowNumber`, 2 reads as (2, 2, 2).
std::optional<engine::Vector3> ReadVector(const Json* node, const char* key, bool allowNumber) {
    if (!node) return std::nullopt;
    auto it = node->find(key);
    if (it == node->end()) return std::nullopt;
    if (allowNumber && it->is_number()) {
        const float s = it->get<float>();
        return engine::Vector3(s, s, s);
    }
    if (!it->is_array() || it->size() != 3) return std::nullopt;
    for (const auto& v : *it)
        if (!v.is_number()) return std::nullopt;
    return engine::Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

// A quaternion and its negative are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so the limit lets
// through about 0.16 degrees.
bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
    return std::fabs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

// The tolerance holds per axis: 0.000005 off on x is no difference, 0.00002 off is one.
bool Close(const engine::Vector3& a, const engine::Vector3& b) {
    return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f &&
           std::fabs(a.z - b.z) < 1e-5f;
}

Json VectorJson(const engine::Vector3& v) {
    return Tidy(Json::array({v.x, v.y, v.z}));
}

// The JSON type has to fit as well as the value: a layer written as 3.0 is not an integer, so it
// is written again as 3.
template <class T>
bool KeyIs(const Json* node, const char* key, const T& value) {
    if (!node) return false;
    auto it = node->find(key);
    if (it == node->end()) return false;
    if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() && it->get<bool>() == value;
    } else if constexpr (std::is_same_v<T, int>) {
        return it->is_number_integer() && it->get<int>() == value;
    } else {
        return it->is_string() && it->get<std::string>() == value;
    }
}

// The object's own keys (name, flags, transform), against the values it would have without
// them: an empty object's, or its template's root.
void CommonEntries(engine::GameObject& object, const engine::GameObject* prototype,
                   const Json* node, std::vector<Entry>& entries) {
    const engine::Transform& t = object.transform();
    const bool active = prototype ? prototype->activeSelf() : true;
    const int layer = prototype ? prototype->layer() : 0;
    const std::string tag = prototype ? prototype->tag() : "Untagged";
    const engine::Vector3 position =
        prototype ? prototype->transform().localPosition() : engine::Vector3(0, 0, 0);
    const engine::Quaternion rotation =
        prototype ? prototype->transform().localRotation() : engine::math::Identity();
    const engine::Vector3 scale =
        prototype ? prototype->transform().localScale() : engine::Vector3(1, 1, 1);

    // A plain object's name is needed in any case; an instance may leave it out while it equals
    // the template root's.
    entries.push_back({"name", object.name(), !prototype || object.name() != prototype->name(),
                       KeyIs(node, "name", object.name())});
    entries.push_back({"active", object.activeSelf(), object.activeSelf() != active,
                       KeyIs(node, "active", object.activeSelf())});
    entries.push_back(
        {"layer", object.layer(), object.layer() != layer, KeyIs(node, "layer", object.layer())});
    entries.push_back({"tag", object.tag(), object.tag() != tag, KeyIs(node, "tag", object.tag())});

    auto readPosition = ReadVector(node, "position", false);
    // `needed` allows a small tolerance but `same` compares with ==, so even a tiny move replaces
    // the wording of an existing "position" key.
    entries.push_back({"position", VectorJson(t.localPosition()),
                       !Close(t.localPosition(), position),
                       readPosition && *readPosition == t.localPosition()});
    // Different angle triples can give the same rotation, so the file's angles are compared as a
    // quaternion and kept if they still fit.
    auto readRotation = ReadVector(node, "rotation", false);
    entries.push_back(
        {"rotation", EulerJson(t.localRotation()), !SameRotation(t.localRotation(), rotation),
         readRotation && SameRotation(engine::math::Euler(*readRotation), t.localRotation())});
    // A single number in the file survives while it still holds: "scale": 2 stays for (2, 2, 2),
    // but after a change to 3 an array of three is written.
    auto readScale = ReadVector(node, "scale", true);
    Json scaleJson = VectorJson(t.localScale());
    entries.push_back({"scale", scaleJson, !Close(t.localScale(), scale),
                       readScale && *readScale == t.localScale()});
}

std::vector<engine::Component*> LiveComponents(const engine::GameObject& object) {
    std::vector<engine::Component*> list;
    for (const auto& c : object.components())
        if (!c->IsDestroyRequested()) list.push_back(c.get());
    return list;
}

// Null in gives null out, so lookups can be chained for objects that the file does not have. The
// result points into `node` and is valid only while that JSON stays unchanged.
const Json* Child(const Json* node, const std::string& key) {
    if (!node || !node->is_object()) return nullptr;
    auto it = node->find(key);
    return it == node->end() ? nullptr : &*it;
}

}  // namespace

SceneWriter::SceneWriter(LevelDocument& document) : _document(document) {}

Json SceneWriter::Write(const Json& original) {
    Json out = original.is_object() ? original : Json::object();
    Json objects = Json::array();
    for (engine::GameObject* root : LiveChildren(_document.scene(), nullptr))
        objects.push_back(WriteObject(*root));
    out["objects"] = std::move(objects);
    return out;
}

Json SceneWriter::WriteObject(engine::GameObject& object) {
    const Json* node = _document.NodeOf(object);
    std::string name = _document.TemplateOf(object);
    // Only an object without a node in the file is matched against the templates; one that the
    // file spells out in full stays that way.
    if (name.empty() && !node) name = DetectTemplate(object);
    if (!name.empty()) {
        if (auto written = WriteInstance(object, name, node)) return *written;
        _notes.push_back(object.transform().Path() + " no longer matches template \"" + name +
                         "\" and is written out in full");
        // The old node states differences from the template, so it cannot serve as the wording of
        // a full object.
        return WritePlain(object, nullptr);
    }
    return WritePlain(object, node);
}

Json SceneWriter::WritePlain(engine::GameObject& object, const Json* node) {
    std::vector<Entry> entries;
    CommonEntries(object, nullptr, node, entries);
    Json components = Json::array();
    for (engine::Component* c : LiveComponents(object))
        components.push_back(WriteComponent(*c, _document.NodeOf(*c)));
    Json children = Json::array();
    for (engine::GameObject* child : LiveChildren(_document.scene(), &object))
        children.push_back(WriteObject(*child));
    // `same` is false because the elements have already kept their own wording one by one; an
    // empty list is written only where the file has the key.
    entries.push_back({"components", components, !components.empty(), false});
    entries.push_back({"children", children, !children.empty(), false});
    return Assemble(entries, node);
}

Json SceneWriter::WriteComponent(engine::Component& component, const Json* node) {
    Json out = Json::object();
    out["type"] = ComponentTypeName(component);
    Json original = Json::object();
    if (node && node->is_object()) {
        original = *node;
        // "type" and "enabled" are handled here and taken out, so that Body compares fields alone.
        original.erase("type");
        if (auto it = node->find("enabled"); it != node->end())
            out["enabled"] = it->is_boolean() && it->get<bool>() == component.enabled()
                                 ? *it
                                 : Json(component.enabled());
        original.erase("enabled");
    }
    if (!component.enabled()) out["enabled"] = false;
    // With an empty base, fields the file omits are compared with those of a newly created
    // component, so untouched defaults are not added.
    Json body = Body(component, Json::object(), original);
    for (auto it = body.begin(); it != body.end(); ++it) out[it.key()] = it.value();
    return out;
}

// Returns what the file's wording amounts to once loaded: a scratch component reads the base, then
// the file's fields over it, and is written out again. Body can then tell a real change from a
// mere difference in wording or an omitted field.
Json SceneWriter::Canonical(engine::Component& like, const Json& base, const Json& original) {
    const auto* type = engine::ComponentRegistry::Instance().Find(typeid(like));
    EditContext& context = _document.context();
    // A type that cannot be created gets no scratch component; with the live output on both sides,
    // Body sees no change.
    if (!type) return context.Write(like);
    // A reference whose object is gone (renamed, removed) cannot be read; such a field
    // reads as its base value and so counts as changed.
    Json readable = Json::object();
    std::vector<std::string> unreadable;
    if (original.is_object())
        for (auto it = original.begin(); it != original.end(); ++it) {
            if (context.ReferencesResolve(it.value()))
                readable[it.key()] = it.value();
            else
                unreadable.push_back(it.key());
        }
    engine::GameObject holder(_document.engine(), "scratch");
    engine::Component* scratch = holder.AddComponent(type->create());
    if (!base.empty()) context.Read(*scratch, base);
    context.Read(*scratch, readable);
    Json canonical = context.Write(*scratch);
    // The file's wording there means nothing any more: it matches no value.
    for (const auto& key : unreadable) canonical[key] = Json{{"$gone", original[key]}};
    return canonical;
}

// A three-way merge. If the file says 3 for a field, `canonical` has 3; a live 4 replaces it,
// while a live 3 leaves the file's wording alone.
Json SceneWriter::Body(engine::Component& live, const Json& base, const Json& original) {
    EditContext& context = _document.context();
    const Json written = context.Write(live);
    const Json canonical = Canonical(live, base, original);
    return Merge(original.is_object() ? original : Json::object(), canonical, written);
}

bool SceneWriter::MatchPart(engine::GameObject& object, engine::GameObject& prototype,
                            PrototypeMap& map) {
    // A part's place and flags can be overridden; its name, which finds it, cannot.
    return object.name() == prototype.name() && MatchShape(object, prototype, map, false);
}

bool SceneWriter::MatchRoot(engine::GameObject& object, engine::GameObject& prototype,
                            PrototypeMap& map) {
    return MatchShape(object, prototype, map, true);
}

bool SceneWriter::MatchShape(engine::GameObject& object, engine::GameObject& prototype,
                             PrototypeMap& map, bool extrasAllowed) {
    // The prototype's components and children come first, in its order; only an instance's
    // root may carry more after them.
    auto fits = [extrasAllowed](std::size_t mine, std::size_t theirs) {
        // With two template components, a root with three fits and a part with three does not.
        // Passing also keeps the indexed loops below in range.
        return extrasAllowed ? mine >= theirs : mine == theirs;
    };
    const auto mine = LiveComponents(object);
    const auto theirs = LiveComponents(prototype);
    if (!fits(mine.size(), theirs.size())) return false;
    // Type and enabled state must agree index by index, because an instance's field differences do
    // not record a changed enabled state.
    for (std::size_t i = 0; i < theirs.size(); ++i)
        if (typeid(*mine[i]) != typeid(*theirs[i]) || mine[i]->enabled() != theirs[i]->enabled())
            return false;
    const auto children = LiveChildren(_document.scene(), &object);
    std::vector<engine::GameObject*> prototypeChildren;
    for (const auto& c : prototype.children())
        if (!c->IsDestroyRequested()) prototypeChildren.push_back(c.get());
    if (!fits(children.size(), prototypeChildren.size())) return false;
    // Entries are added on the way down, so after a failed match the map may be partly filled and
    // must be thrown away.
    map[&prototype] = &object;
    for (std::size_t i = 0; i < prototypeChildren.size(); ++i)
        if (!MatchPart(*children[i], *prototypeChildren[i], map)) return false;
    return true;
}

// Picks the template that accounts for the most objects: one matching 5 objects beats one matching
// 3, and on a tie the name listed first stays.
std::string SceneWriter::DetectTemplate(engine::GameObject& object) {
    std::string best;
    std::size_t bestSize = 0;
    TemplateCatalog& templates = _document.templates();
    for (const std::string& name : templates.Names()) {
        engine::GameObject* prototype = templates.Find(name);
        if (!prototype) continue;
        const std::string& root = prototype->name();
        // Accepts the template root's own name or a numbered form such as "Stairs (2)", which
        // UniqueChildName produces.
        if (object.name() != root && object.name().rfind(root + " (", 0) != 0) continue;
        // A template with neither components nor children would fit any object of that name.
        if (prototype->components().empty() && prototype->children().empty()) continue;
        PrototypeMap map;
        if (!MatchRoot(object, *prototype, map)) continue;
        if (map.size() > bestSize) {
            best = name;
            bestSize = map.size();
        }
    }
    return best;
}

// Empty when the object cannot be said as an instance: the template is not found, the shape
// differs, or some difference has no place in the format. WriteObject then writes it in full.
std::optional<Json> SceneWriter::WriteInstance(engine::GameObject& object, const std::string& name,
                                               const Json* node) {
    engine::GameObject* prototype = _document.templates().Find(name);
    if (!prototype) return std::nullopt;
    PrototypeMap map;
    if (!MatchRoot(object, *prototype, map)) return std::nullopt;
    EditContext& context = _document.context();
    // While this is set, the context can ask which live object stands for a template part. The
    // lambda refers to the local `map`; `reset` is declared after it and so is destroyed first,
    // which clears the lookup on early returns too.
    context.SetPrototypeMap([&map](const engine::GameObject& part) -> engine::GameObject* {
        auto it = map.find(&part);
        return it == map.end() ? nullptr : it->second;
    });
    struct Reset {
        EditContext& context;
        ~Reset() { context.SetPrototypeMap(nullptr); }
    } reset{context};

    // The fields of one object's template components that differ from the template; null
    // when a difference cannot be said (a second component of a type, a disabled one).
    auto differences = [&](engine::GameObject& part, engine::GameObject& from,
                           const Json* originals) -> std::optional<Json> {
        const auto mine = LiveComponents(part);
        const auto theirs = LiveComponents(from);
        Json byType = Json::object();
        // MatchRoot has paired the components by index; the root's extra ones lie beyond this
        // loop.
        for (std::size_t i = 0; i < theirs.size(); ++i) {
            const std::string type = ComponentTypeName(*mine[i]);
            bool first = true;
            // Fields are keyed by type name, so only the first component of a type can be
            // addressed; a later one is fine as long as its body is empty.
            for (std::size_t j = 0; j < i; ++j)
                if (typeid(*mine[j]) == typeid(*mine[i])) first = false;
            const Json* original = first ? Child(originals, type) : nullptr;
            Json body =
                Body(*mine[i], context.Write(*theirs[i]), original ? *original : Json::object());
            if (body.empty()) continue;
            if (!first) return std::nullopt;
            byType[type] = std::move(body);
        }
        // The file's order of component names first.
        if (originals && originals->is_object()) {
            Json ordered = Json::object();
            for (auto it = originals->begin(); it != originals->end(); ++it)
                if (byType.contains(it.key())) ordered[it.key()] = byType[it.key()];
            for (auto it = byType.begin(); it != byType.end(); ++it)
                if (!ordered.contains(it.key())) ordered[it.key()] = it.value();
            return ordered;
        }
        return byType;
    };

    std::vector<Entry> entries;
    entries.push_back({"template", name, true, KeyIs(node, "template", name)});
    CommonEntries(object, prototype, node, entries);

    auto fields = differences(object, *prototype, Child(node, "fields"));
    if (!fields) return std::nullopt;
    entries.push_back({"fields", *fields, !fields->empty(), false});

    Json overrides = Json::object();
    const Json* originalOverrides = Child(node, "overrides");
    bool expressible = true;
    std::function<void(engine::GameObject&, const std::string&)> visit =
        [&](engine::GameObject& from, const std::string& path) {
            std::vector<engine::GameObject*> parts;
            for (const auto& c : from.children())
                if (!c->IsDestroyRequested()) parts.push_back(c.get());
            for (engine::GameObject* protoPart : parts) {
                const std::string here =
                    path.empty() ? protoPart->name() : path + "/" + protoPart->name();
                engine::GameObject* live = map[protoPart];
                const Json* originalEntry = Child(originalOverrides, here);
                auto diff = differences(*live, *protoPart, originalEntry);
                if (!diff) {
                    expressible = false;
                    return;
                }
                // The part's own place and flags, where they differ from the template's.
                std::vector<Entry> own;
                CommonEntries(*live, protoPart, originalEntry, own);
                Json common = Json::object();
                for (const Entry& entry : own) {
                    if (entry.key == "name") continue;
                    // A key the file already overrides stays, even if it now equals the template's
                    // value; others are added only when needed.
                    const bool written = originalEntry && originalEntry->contains(entry.key);
                    if (written && entry.same)
                        common[entry.key] = (*originalEntry)[entry.key];
                    else if (written || entry.needed)
                        common[entry.key] = entry.value;
                }
                if (!common.empty()) {
                    for (auto it = diff->begin(); it != diff->end(); ++it)
                        common[it.key()] = it.value();
                    // The file's order of keys first.
                    if (originalEntry && originalEntry->is_object()) {
                        Json ordered = Json::object();
                        for (auto it = originalEntry->begin(); it != originalEntry->end(); ++it)
                            if (common.contains(it.key())) ordered[it.key()] = common[it.key()];
                        for (auto it = common.begin(); it != common.end(); ++it)
                            if (!ordered.contains(it.key())) ordered[it.key()] = it.value();
                        common = std::move(ordered);
                    }
                    *diff = std::move(common);
                }
                if (!diff->empty()) {
                    // The loader finds an override's object by the first name along the path.
                    engine::Transform* found = object.transform().Find(here);
                    // Of two sibling parts named "Post", Find reaches the first; a change to the
                    // second cannot be addressed, and the whole object is then written in full.
                    if (!found || &found->gameObject() != live) {
                        expressible = false;
                        return;
                    }
                    overrides[here] = std::move(*diff);
                }
                // Descends even when the part itself is unchanged, since a deeper one may differ.
                visit(*protoPart, here);
            }
        };
    visit(*prototype, "");
    if (!expressible) return std::nullopt;
    if (originalOverrides && originalOverrides->is_object()) {
        Json ordered = Json::object();
        for (auto it = originalOverrides->begin(); it != originalOverrides->end(); ++it)
            if (overrides.contains(it.key())) ordered[it.key()] = overrides[it.key()];
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            if (!ordered.contains(it.key())) ordered[it.key()] = it.value();
        overrides = std::move(ordered);
    }
    entries.push_back({"overrides", overrides, !overrides.empty(), false});

    const auto mine = LiveComponents(object);
    const std::size_t templateComponents = LiveComponents(*prototype).size();
    Json components = Json::array();
    // With two template components and three live ones, only index 2 is written here, as a
    // component of the object's own.
    for (std::size_t i = templateComponents; i < mine.size(); ++i)
        components.push_back(WriteComponent(*mine[i], _document.NodeOf(*mine[i])));
    entries.push_back({"components", components, !components.empty(), false});

    const auto children = LiveChildren(_document.scene(), &object);
    std::size_t templateChildren = 0;
    for (const auto& c : prototype->children())
        if (!c->IsDestroyRequested()) ++templateChildren;
    // The extra children go through WriteObject, which may set and clear a map of its own for a
    // nested instance, so this one is taken away first.
    context.SetPrototypeMap(nullptr);
    Json extra = Json::array();
    for (std::size_t i = templateChildren; i < children.size(); ++i)
        extra.push_back(WriteObject(*children[i]));
    entries.push_back({"children", extra, !extra.empty(), false});
    return Assemble(entries, node);
}

}  // namespace Authoring
