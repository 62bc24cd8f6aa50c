/*
 * Duplicates an object tree in two phases. CloneStructure first creates the objects and components
 * and records each original with its copy in CopyContext's map. CloneObjectTree then walks the
 * collected pairs and transfers field values, translating object references through that map. The
 * order matters: a reference can point at an object later in the tree, so the map has to be
 * complete before the first field is set.
 */
#include "engine/runtime/ObjectCopier.h"

#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/TypeName.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

class CopyContext : public ReflectContext {
public:
    explicit CopyContext(Engine& engine) : _engine(engine) {}
    Engine& engine() override { return _engine; }
    bool SharesByPointer() const override { return true; }

    // Stands in for the object by its index in _objects, so the third one written becomes
    // {"$object": 2}. The list only grows during a copy, which keeps the indices of different
    // components apart.
    Json WriteRef(Object* object) override {
        _objects.push_back(object);
        return Json{{"$object", _objects.size() - 1}};
    }
    Object* ReadRef(const Json& node) override {
        Object* original = _objects.at(node.at("$object").get<std::size_t>());
        // A miss means the object was not copied, so the pointer passes through unchanged.
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
    Json WriteShared(std::shared_ptr<void> asset) override {
        _shared.push_back(std::move(asset));
        return Json{{"$shared", _shared.size() - 1}};
    }
    std::shared_ptr<void> ReadShared(const Json& node) override {
        return _shared.at(node.at("$shared").get<std::size_t>());
    }
    // The same translation as ReadRef, without the detour through an index.
    Object* CopiedRef(Object* original) override {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }

    // Original to copy, for objects, transforms and components alike. CloneStructure fills it;
    // while an entry is missing, references to that object resolve to the original.
    std::unordered_map<const Object*, Object*> map;

    // The registry's entry for a component's class. A tree holds few classes many times over
    // (a wall of bricks), and asking the registry by type hashes the type's name each time.
    const ComponentType* TypeOf(const Component& component) {
        // The dynamic type, not Component. Comparing addresses is enough here, since a miss merely
        // falls through to the registry.
        const std::type_info& type = typeid(component);
        for (const auto& [info, entry] : _types)
            if (info == &type) return entry;
        const ComponentType* entry = ComponentRegistry::Instance().Find(type);
        // Failed lookups are not remembered, so an unregistered type asks the registry each time.
        if (entry) _types.emplace_back(&type, entry);
        return entry;
    }

private:
    Engine& _engine;
    std::vector<Object*> _objects;
    std::vector<std::shared_ptr<void>> _shared;
    std::vector<std::pair<const std::type_info*, const ComponentType*>> _types;
};

// Borrowed pointers: the two trees own the components, and both must stay alive until the fields
// are transferred.
struct Pair {
    const Component* from;
    Component* to;
    const ComponentType* type;
};

std::unique_ptr<GameObject> CloneStructure(Engine& engine, const GameObject& original,
                                           CopyContext& context, std::vector<Pair>& pairs) {
    auto copy = std::make_unique<GameObject>(engine, original.name());
    copy->SetActive(original.activeSelf());
    copy->SetLayer(original.layer());
    copy->SetTag(original.tag());
    const Transform& t = original.transform();
    copy->transform().SetLocalPosition(t.localPosition());
    copy->transform().SetLocalRotation(t.localRotation());
    copy->transform().SetLocalScale(t.localScale());
    context.map[&original] = copy.get();
    // Transforms get an entry of their own because a field may refer to one directly.
    context.map[&original.transform()] = &copy->transform();

    for (const auto& component : original.components()) {
        // Left out of the copy, and so without a map entry or a pair.
        if (component->IsDestroyRequested()) continue;
        const ComponentType* type = context.TypeOf(*component);
        if (!type) {
            Debug::LogError("Cannot copy component {} of object '{}': its type is not registered",
                            Demangle(typeid(*component).name()), original.transform().Path());
            continue;
        }
        Component* made = copy->AddComponent(type->create());
        made->SetEnabled(component->enabled());
        context.map[component.get()] = made;
        pairs.push_back({component.get(), made, type});
    }
    for (const auto& child : original.children()) {
        if (child->IsDestroyRequested()) continue;
        copy->AttachChild(CloneStructure(engine, *child, context, pairs));
    }
    return copy;
}

// An upper bound, since it also counts parts that CloneStructure skips. A root with two components
// and a child with one gives 2 objects and 3 components, so the map reserves 2 * 2 + 3 = 7
// entries.
void CountTree(const GameObject& object, std::size_t& objects, std::size_t& components) {
    ++objects;
    components += object.components().size();
    for (const auto& child : object.children()) CountTree(*child, objects, components);
}

}  // namespace

std::unique_ptr<GameObject> CloneObjectTree(Engine& engine, const GameObject& original) {
    CopyContext context(engine);
    context.source = "copy of '" + original.transform().Path() + "'";
    std::vector<Pair> pairs;
    // Each object maps itself, its transform and its components: sized once, not grown.
    std::size_t objects = 0, components = 0;
    CountTree(original, objects, components);
    context.map.reserve(2 * objects + components);
    pairs.reserve(components);
    auto copy = CloneStructure(engine, original, context, pairs);
    GatheredFields gathered;
    for (const Pair& pair : pairs) {
        // The registered name is the one files use, and costs no demangling per copy.
        context.where.assign("component ").append(pair.type->name);  // reuses its buffer
        // Field by field from the original's own values, without building their JSON.
        gathered.Reset(dynamic_cast<const void*>(pair.from), pair.type->size);
        Reflector gather(Reflector::CopyPass::Gather, gathered, context);
        // Reflect is one non-const method for both directions, hence the cast; this pass takes
        // values from the original.
        const_cast<Component*>(pair.from)->Reflect(gather);
        if (!gathered.outside) {
            Reflector set(Reflector::CopyPass::Set, gathered, context);
            pair.to->Reflect(set);
            continue;
        }
        // Fallback when the gather pass reports `outside`: the fields travel through JSON. Writer
        // and reader must share one context, because the JSON holds only indices into its lists.
        Json fields = Json::object();
        Reflector writer(false, fields, context);
        const_cast<Component*>(pair.from)->Reflect(writer);
        Reflector reader(true, fields, context);
        pair.to->Reflect(reader);
    }
    return copy;
}

}  // namespace engine
