#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/data/Json.h"

namespace engine {

class Engine;
class Scene;

// Loads scenes by name from assets/scenes/<name>.json. A load replaces every loaded scene;
// objects marked to survive loads stay. A plain load completes at the start of the next
// frame; an asynchronous one reads the data in the next frame (progress 0.9) and activates
// the scene in the frame after.
class SceneManager {
public:
    SceneManager(Engine& engine, std::filesystem::path scenesDir);
    ~SceneManager();

    void LoadScene(const std::string& name);
    AsyncOperationPtr LoadSceneAsync(const std::string& name);
    // Loads at once, outside any frame: the first scene of a run.
    void LoadFirstScene(const std::string& name);

    Scene* activeScene() const { return _active; }
    std::string GetActiveSceneName() const;
    Scene& dontDestroyScene() { return *_dontDestroy; }
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return _scenes; }
    bool SceneExists(const std::string& name) const;
    // Whether the scene's data reads (the file parses and has its objects); errors are logged.
    bool CanLoad(const std::string& name);
    std::filesystem::path SceneFile(const std::string& name) const;
    // A name that can be a scene file of the scenes folder: no folders, not too long.
    static bool IsSceneName(const std::string& name);

    // The template whose installers bind the project-wide services; it is created once,
    // before the first scene's objects are injected, and survives every load.
    void SetProjectContext(std::string templateName) { _projectContext = std::move(templateName); }
    // Scene data defined in code (tests), used instead of a file of that name.
    void AddSceneData(const std::string& name, Json data);
    // Authoring tools: scenes loaded from now on are opened for editing (see
    // Scene::editing): no project context, no installers or injection, no component hooks.
    void SetEditing(bool editing) { _editing = editing; }

    // Frame hook: progresses pending loads.
    void Update();
    // Destroys every scene, including the objects that survive loads (shutdown).
    void UnloadAll();

    Event<Scene&> SceneLoaded;

private:
    struct PendingLoad {
        std::string name;
        AsyncOperationPtr operation;
        bool async = false;
        long long frame = 0;
        std::optional<Json> data;
        bool dataTried = false;
    };

    std::optional<Json> ReadSceneData(const std::string& name);
    void Activate(const std::string& name, const Json& data);
    void EnsureProjectContext();
    void UnloadScenes();

    Engine& _engine;
    std::filesystem::path _dir;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _dontDestroy;
    Scene* _active = nullptr;
    std::vector<PendingLoad> _pending;
    std::map<std::string, Json> _inlineScenes;
    std::string _projectContext;
    bool _projectContextDone = false;
    bool _editing = false;
};

}  // namespace engine
