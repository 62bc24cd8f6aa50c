#pragma once

#include <functional>
#include <string>

#include "engine/data/Reflector.h"

namespace engine {
class Scene;
}

namespace Authoring {

class TemplateCatalog;

// How the tool reads and writes authored values: references as paths from the scene's roots
// (or template names), shared assets by path, the same form the scene files use.
class EditContext : public engine::ReflectContext {
public:
    EditContext(engine::Engine& engine, const engine::Scene& scene, TemplateCatalog& templates);

    engine::Engine& engine() override { return _engine; }
    engine::Object* ReadRef(const engine::Json& node) override;
    engine::Json WriteRef(engine::Object* object) override;

    // While a template instance is compared with its prototype, references into the
    // prototype are written as the paths of their counterparts in the instance.
    void SetPrototypeMap(std::function<engine::GameObject*(const engine::GameObject&)> map) {
        _prototypeMap = std::move(map);
    }
    // Whether every reference inside `value` names an object or template that exists now.
    bool ReferencesResolve(const engine::Json& value);

    // The authored fields of a component or record as the files write them.
    template <class T>
    engine::Json Write(T& reflected) {
        engine::Json node = engine::Json::object();
        engine::Reflector writer(false, node, *this);
        reflected.Reflect(writer);
        return node;
    }
    template <class T>
    void Read(T& reflected, const engine::Json& fields) {
        engine::Json copy = fields;
        engine::Reflector reader(true, copy, *this);
        reflected.Reflect(reader);
    }

private:
    engine::GameObject* FindPath(const std::string& path) const;

    engine::Engine& _engine;
    const engine::Scene& _scene;
    TemplateCatalog& _templates;
    std::function<engine::GameObject*(const engine::GameObject&)> _prototypeMap;
};

}  // namespace Authoring
