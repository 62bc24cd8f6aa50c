/*
 * Sets up the parts of a running game, steps them once per Tick and tears them down in a fixed
 * order. New and copied objects are built detached and then handed to a parent or a scene, which
 * owns them from then on, so callers get plain pointers. Searches walk the loaded scenes first and
 * the persistent scene last.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/data/PrefsStore.h"
#include "engine/di/Container.h"
#include "engine/runtime/ObjectCopier.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/TemplateLibrary.h"

namespace engine {

Engine::Engine(EngineOptions options)
    : Lifecycle(*this),
      _assetsDir(options.assetsDir),
      _random(options.seed),
      _prefs(options.prefs ? std::move(options.prefs) : PrefsStore::InMemory()) {
    _resources = std::make_unique<Resources>(*this, _assetsDir);
    _templates = std::make_unique<TemplateLibrary>(*this, _assetsDir / "templates");
    _scenes = std::make_unique<SceneManager>(*this, _assetsDir / "scenes");
    // The scene manager has to exist by now, since the container is given a pointer to its
    // persistent scene.
    _projectContainer =
        std::make_unique<di::Container>(*this, &_scenes->dontDestroyScene(), nullptr);
    // The platform's own services are there for every installer and component.
    _projectContainer->BindInstance<Engine>(this);
    _projectContainer->BindInstance<PrefsStore>(_prefs.get());
    _projectContainer->BindInstance<Network>(&_network);
    _projectContainer->BindInstance<LinkOpener>(&_links);
    _projectContainer->BindInstance<Random>(&_random);
}

Engine::~Engine() {
    // Objects go first, while the systems their hooks talk to still exist.
    _scenes->UnloadAll();
    DropPendingWork();
    // The container was given plain pointers to members of this engine, so it goes while they are
    // still alive.
    _projectContainer.reset();
    _templates.reset();
    DropSystems();
}

void Engine::Tick(float deltaTime) {
    AdvanceTime(deltaTime);

    _prefs->RetryPendingWrites();  // what a locked or full store could not take last time
    _scenes->Update();
    RunStarts();
    RunFixedSteps();

    ForEachSystem([](EngineSystem& s) { s.PreUpdate(); });
    RunHook(FrameHook::Update);

    routines().ResumeDue();
    ForEachSystem([](EngineSystem& s) { s.PostUpdate(); });

    RunHook(FrameHook::LateUpdate);
    ForEachSystem([](EngineSystem& s) { s.LateStep(); });
    ForEachSystem([](EngineSystem& s) { s.Render(); });

    // Last, so that an object marked for destruction during the frame is still there for the hooks
    // and the rendering above; CollectAll already passes it over.
    ProcessDestroys();
}

// While no scene is active, new objects land in the persistent scene, so they always have an
// owner.
Scene& Engine::SceneForNewObjects() {
    Scene* scene = _scenes->activeScene();
    return scene ? *scene : _scenes->dontDestroyScene();
}

std::unique_ptr<GameObject> Engine::CopyTree(const GameObject& original) {
    return CloneObjectTree(*this, original);
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    if (parent)
        parent->gameObject().AttachChild(std::move(object));
    else
        SceneForNewObjects().AddRoot(std::move(object));
    return raw;
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
    auto copy = CopyTree(original);
    GameObject* raw = copy.get();
    if (parent)
        parent->gameObject().AttachChild(std::move(copy));
    else
        SceneForNewObjects().AddRoot(std::move(copy));
    return raw;
}

// Scenes own whole trees, so the root above the object moves, with everything below it. Nothing
// happens when that root is already persistent or belongs to no scene.
void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    if (root->scene() == &_scenes->dontDestroyScene() || !root->scene()) return;
    auto owned = root->scene()->RemoveRoot(*root);
    if (owned) _scenes->dontDestroyScene().AddRoot(std::move(owned));
}

// Depth first, parents before children, which settles what FindObjectOfType returns first. A
// skipped object hides its whole subtree: below one marked for destruction nothing is collected,
// even with includeInactive.
void Engine::CollectAll(std::vector<GameObject*>& out, bool includeInactive) const {
    auto visit = [&](auto& self, GameObject& go) -> void {
        if (go.IsDestroyRequested()) return;
        if (!includeInactive && !go.activeInHierarchy()) return;
        out.push_back(&go);
        for (auto& child : go.children()) self(self, *child);
    };
    for (auto& scene : _scenes->loadedScenes())
        for (auto& root : scene->roots()) visit(visit, *root);
    for (auto& root : _scenes->dontDestroyScene().roots()) visit(visit, *root);
}

GameObject* Engine::Find(std::string_view path) const {
    for (auto& scene : _scenes->loadedScenes())
        if (GameObject* go = scene->Find(path)) return go;
    return _scenes->dontDestroyScene().Find(path);
}

}  // namespace engine
