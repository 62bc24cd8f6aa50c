/*
 * Builds a second copy of a document's object tree in another engine, in three steps whose order
 * matters. CopyStructure first creates the objects and the accepted components and records each
 * original beside its copy; then the field values go across as JSON; only then is the scene marked
 * loaded and its roots activated. The destructor hands the roots to the engine for destruction.
 */
#include "authoring/PreviewCopy.h"

#include <vector>

#include "authoring/EditContext.h"
#include "authoring/LevelDocument.h"
#include "authoring/ObjectPaths.h"
#include "authoring/TemplateCatalog.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuietStderr.h"
#include "engine/core/Scene.h"
#include "engine/di/ComponentRegistry.h"

namespace Authoring {

namespace {

// An original component and its copy, both borrowed from their objects.
struct Pair {
    engine::Component* from;
    engine::Component* to;
};

std::unique_ptr<engine::GameObject> CopyStructure(
    LevelDocument& document, engine::GameObject& from, engine::Engine& target,
    const std::function<bool(const std::string&)>& keep, std::vector<Pair>& pairs) {
    auto copy = std::make_unique<engine::GameObject>(target, from.name());
    copy->SetActive(from.activeSelf());
    copy->SetLayer(from.layer());
    copy->SetTag(from.tag());
    copy->transform().SetLocalPosition(from.transform().localPosition());
    copy->transform().SetLocalRotation(from.transform().localRotation());
    copy->transform().SetLocalScale(from.transform().localScale());
    for (const auto& c : from.components()) {
        if (c->IsDestroyRequested()) continue;
        const std::string type = ComponentTypeName(*c);
        if (!keep(type)) continue;
        // A component can be created by name only if its type is registered, so others are left
        // out even if `keep` accepts them.
        const auto* registered = engine::ComponentRegistry::Instance().Find(type);
        if (!registered) continue;
        engine::Component* made = copy->AddComponent(registered->create());
        made->SetEnabled(c->enabled());
        pairs.push_back({c.get(), made});
    }
    for (engine::GameObject* child : LiveChildren(document.scene(), &from))
        copy->AttachChild(CopyStructure(document, *child, target, keep, pairs));
    return copy;
}

}  // namespace

PreviewCopy::PreviewCopy(LevelDocument& document, engine::Engine& target,
                         const std::function<bool(const std::string&)>& keep)
    : _engine(target), _scene(std::make_unique<engine::Scene>("Preview")) {
    std::vector<Pair> pairs;
    for (engine::GameObject* root : LiveChildren(document.scene(), nullptr))
        _scene->AddRoot(CopyStructure(document, *root, target, keep, pairs));
    TemplateCatalog templates(target, document.assetsDir() / "templates");
    // This context is tied to the preview scene, so references read through it lead to copies; the
    // document's context only writes.
    EditContext context(target, *_scene, templates);
    context.source = "preview of " + document.file().string();
    {
        // A reference to a component that was left out cannot be read; it stays empty.
        engine::QuietStderr quiet;
        for (const Pair& pair : pairs) context.Read(*pair.to, document.context().Write(*pair.from));
    }
    _scene->SetLoaded(true);
    // The pointers are copied out first, so the loop does not walk the scene's own root list while
    // objects wake.
    std::vector<engine::GameObject*> roots;
    for (const auto& root : _scene->roots()) roots.push_back(root.get());
    for (engine::GameObject* root : roots) root->RefreshActive();
}

PreviewCopy::~PreviewCopy() {
    // Each root leaves the scene before it is destroyed, last one first. The target engine must
    // outlive this object.
    while (!_scene->roots().empty())
        _engine.DestroyTreeNow(_scene->RemoveRoot(*_scene->roots().back()));
}

}  // namespace Authoring
