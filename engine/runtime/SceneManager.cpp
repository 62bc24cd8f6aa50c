/*
 * Queues scene loads and swaps the current scene for the requested one. LoadScene and
 * LoadSceneAsync only add to _pending; Update reads the data in a later frame and hands it to
 * Activate, which tears down the old scene, builds the new one, binds and injects services and
 * finally wakes the objects. Objects in _dontDestroy outlive these swaps and go only in UnloadAll.
 */
#include "engine/runtime/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/di/Container.h"
#include "engine/di/SceneInstaller.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/ObjectBuilder.h"
#include "engine/runtime/ObjectCopier.h"
#include "engine/runtime/TemplateLibrary.h"

namespace engine {

SceneManager::SceneManager(Engine& engine, std::filesystem::path scenesDir)
    : _engine(engine),
      _dir(std::move(scenesDir)),
      _dontDestroy(std::make_unique<Scene>("DontDestroyOnLoad")) {
    _dontDestroy->SetLoaded(true);
}

SceneManager::~SceneManager() = default;

std::string SceneManager::GetActiveSceneName() const {
    return _active ? _active->name() : "";
}

bool SceneManager::IsSceneName(const std::string& name) {
    // A name is a file in the scenes folder, not a path out of it, and short enough for the
    // file system (which would refuse it, or throw from a check that does not expect that).
    constexpr std::size_t Longest = 200;
    // The length 3 is spelled out because the set includes a NUL character, at which a view made
    // from the plain literal would end.
    return !name.empty() && name.size() <= Longest && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

std::filesystem::path SceneManager::SceneFile(const std::string& name) const {
    return _dir / (name + ".json");
}

bool SceneManager::SceneExists(const std::string& name) const {
    // Scenes added in code are found first and need not follow the rules for file names.
    if (_inlineScenes.contains(name)) return true;
    std::error_code error;
    return IsSceneName(name) && std::filesystem::is_regular_file(SceneFile(name), error);
}

// Reads and checks the whole scene, so it costs as much as the reading half of a load and logs the
// same errors.
bool SceneManager::CanLoad(const std::string& name) {
    return SceneExists(name) && ReadSceneData(name).has_value();
}

void SceneManager::AddSceneData(const std::string& name, Json data) {
    _inlineScenes[name] = std::move(data);
}

void SceneManager::LoadScene(const std::string& name) {
    _pending.push_back(
        {name, std::make_shared<AsyncOperation>(), false, _engine.time().frameCount});
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    _pending.push_back({name, operation, true, _engine.time().frameCount});
    return operation;
}

// Bypasses the queue and activates within the call; if the data cannot be read, nothing is
// unloaded.
void SceneManager::LoadFirstScene(const std::string& name) {
    auto data = ReadSceneData(name);
    if (data) Activate(name, *data);
}

std::optional<Json> SceneManager::ReadSceneData(const std::string& name) {
    std::optional<Json> json;
    std::string source;
    if (auto it = _inlineScenes.find(name); it != _inlineScenes.end()) {
        // A copy, so replacing the scene's data later does not affect a load that has already read
        // it.
        json = it->second;
        source = "Scene \"" + name + "\"";
    } else {
        if (!SceneExists(name)) {
            Debug::LogError(
                "Scene \"{}\" cannot be loaded: there is no scene file {}", name,
                IsSceneName(name) ? SceneFile(name).string() : "for a name of that form");
            return std::nullopt;
        }
        json = ReadJsonFile(SceneFile(name));
        if (!json) return std::nullopt;
        source = "Scene file " + SceneFile(name).string();
    }
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
        Debug::LogError("{}: expected an object with an \"objects\" array", source);
        return std::nullopt;
    }
    return json;
}

// A plain load requested in frame 10 is read and activated in frame 11. An async one is read in
// frame 11, reports 0.9 and is stamped 11, so it activates in frame 12.
void SceneManager::Update() {
    const long long frame = _engine.time().frameCount;
    // Loads requested during this pass start next frame.
    std::size_t count = _pending.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_pending[i].frame >= frame) continue;
        PendingLoad& load = _pending[i];
        if (!load.dataTried) {
            load.dataTried = true;
            load.data = ReadSceneData(load.name);
            if (load.async && load.data) {
                load.operation->SetProgress(0.9f);
                load.frame = frame;  // activation waits for a later frame
                continue;
            }
        }
        // Taken out of the queue before Activate, since code woken there may request another load
        // and make the vector move its elements.
        PendingLoad done = std::move(_pending[i]);
        _pending.erase(_pending.begin() + static_cast<long>(i));
        // The next entry has slid into slot i. At i = 0 the unsigned value wraps and the loop's
        // ++i brings it back to 0.
        --i;
        --count;
        if (done.data) Activate(done.name, *done.data);
        // Completes even when the data could not be read, so whoever waits on the operation is
        // released.
        done.operation->Complete();
    }
}

void SceneManager::UnloadScenes() {
    // Systems hear of the unloading while the scene's objects still exist.
    for (auto& system : _engine.systems()) system->OnSceneUnloading();
    // The members are emptied first, so code that runs during the destruction finds no active
    // scene.
    std::vector<std::unique_ptr<Scene>> old = std::move(_scenes);
    _scenes.clear();
    _active = nullptr;
    for (auto& scene : old) {
        scene->SetLoaded(false);
        // The list is read afresh each round, because destroying one root may change it. Roots A,
        // B, C go in the order C, B, A.
        while (!scene->roots().empty()) {
            GameObject& root = *scene->roots().back();
            _engine.DestroyTreeNow(scene->RemoveRoot(root));
        }
    }
}

void SceneManager::UnloadAll() {
    UnloadScenes();
    _dontDestroy->SetLoaded(false);
    while (!_dontDestroy->roots().empty()) {
        GameObject& root = *_dontDestroy->roots().back();
        _engine.DestroyTreeNow(_dontDestroy->RemoveRoot(root));
    }
}

void SceneManager::EnsureProjectContext() {
    if (_projectContextDone || _projectContext.empty()) return;
    // Set before the lookup, so a missing template is reported once and not tried again at each
    // scene change.
    _projectContextDone = true;
    GameObject* prototype = _engine.templates().Get(_projectContext);
    if (!prototype) {
        Debug::LogError(
            "The project context template \"{}\" is missing; no project-wide "
            "services are bound",
            _projectContext);
        return;
    }
    auto context = CloneObjectTree(_engine, *prototype);
    di::Container& container = _engine.projectContainer();
    // Bindings come before injection, so the context's own components can receive the services it
    // installs. It joins _dontDestroy last, as that scene has been marked loaded since
    // construction.
    for (auto* installer : context->GetComponentsInChildren<di::SceneInstaller>(true))
        installer->Install(container);
    container.InjectGameObject(*context);
    _dontDestroy->AddRoot(std::move(context));
}

// `data` must stay alive throughout, as the builder keeps pointers into it between Build and
// ApplyFields.
void SceneManager::Activate(const std::string& name, const Json& data) {
    UnloadScenes();
    if (!_editing) EnsureProjectContext();

    auto scene = std::make_unique<Scene>(name);
    Scene* raw = scene.get();
    raw->SetEditing(_editing);
    _scenes.push_back(std::move(scene));
    _active = raw;

    // Messages name the file a designer has to open; scenes made in code have only a name.
    const std::string source = _inlineScenes.contains(name)
                                   ? "scene \"" + name + "\""
                                   : "scene file " + (_dir / (name + ".json")).string();
    ObjectBuilder builder(_engine, source, ObjectBuilder::PathBase::SceneRoots);
    std::vector<GameObject*> roots;
    for (const Json& node : data["objects"]) {
        if (auto object = builder.Build(node)) {
            roots.push_back(object.get());
            raw->AddRoot(std::move(object));  // inactive until the scene is marked loaded
        }
    }
    // Runs after the last root is built, so a field in the first may refer to an object in the
    // last.
    builder.ApplyFields(roots);

    raw->SetContainer(std::make_unique<di::Container>(_engine, raw, &_engine.projectContainer()));
    di::Container& container = *raw->container();
    if (!_editing) {
        // Two separate loops: the installers of all roots bind before anything is injected, so the
        // order of roots in the file does not decide which services are found.
        for (GameObject* root : roots)
            for (auto* installer : root->GetComponentsInChildren<di::SceneInstaller>(true))
                installer->Install(container);
        for (GameObject* root : roots) container.InjectGameObject(*root);
    }

    raw->SetLoaded(true);
    Debug::Log("Scene \"{}\" loaded", name);
    // Roots may destroy or add siblings while they awake: walk a copy of the list.
    std::vector<Ref<GameObject>> order(roots.begin(), roots.end());
    // A Ref to a root destroyed by an earlier one tests false and is skipped.
    for (auto& root : order)
        if (root) root->RefreshActive();
    // Subscribers are called last, once the roots have been activated.
    if (SceneLoaded.HasSubscribers()) SceneLoaded.Invoke(*raw);
}

}  // namespace engine
