#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Authoring {

class LevelDocument;

// A live copy of a document's scene in another engine, with only the components `keep`
// accepts (by type name), for pictures and short runs where no other game code may run.
// The objects are built asleep, their fields read (references into the copy follow it,
// references to components left out stay empty), and only then woken.
class PreviewCopy {
public:
    PreviewCopy(LevelDocument& document, engine::Engine& target,
                const std::function<bool(const std::string& type)>& keep);
    ~PreviewCopy();
    PreviewCopy(const PreviewCopy&) = delete;
    PreviewCopy& operator=(const PreviewCopy&) = delete;

    engine::Scene& scene() { return *_scene; }

private:
    engine::Engine& _engine;
    std::unique_ptr<engine::Scene> _scene;
};

}  // namespace Authoring
