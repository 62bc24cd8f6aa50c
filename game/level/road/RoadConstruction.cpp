/*
 * Edits a chain of road modules through three authoring commands that return an empty string on
 * success and a message otherwise. AddModule and RemoveLast first rebuild the list from the
 * hierarchy, then change both the scene and the list. SetFinish works from the list as it stands.
 * All three treat the last entry as the road's end.
 */
#include "game/level/road/RoadConstruction.h"

#include "engine/runtime/Engine.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Level::RoadConstruction)

namespace Level {

void RoadConstruction::Reflect(engine::Reflector& r) {
    r.Field("_roadModuleTemplate", _roadModuleTemplate);
    r.Field("_finisModel", _finisModel);
    r.Field("_roadModules", _roadModules);
}

// The order in which the child search returns modules becomes the road's order, so it decides
// which one counts as last.
void RoadConstruction::RebuildModuleList() {
    _roadModules.clear();
    for (Road::RoadModule* module : gameObject().GetComponentsInChildren<Road::RoadModule>()) {
        if (&module->gameObject() == &gameObject()) continue;  // descendants only
        _roadModules.emplace_back(module);
    }
}

std::string RoadConstruction::AddModule() {
    Road::RoadModule* prototype = _roadModuleTemplate.Get();
    if (!prototype) return "field _roadModuleTemplate names no road module template";
    RebuildModuleList();
    // An empty road starts at the world origin; otherwise the new module goes to the last one's
    // Front marker.
    engine::Vector3 at{0, 0, 0};
    if (!_roadModules.empty()) {
        Road::RoadModule* last = _roadModules.back().Get();
        engine::GameObject* front = last ? last->Front() : nullptr;
        if (!front)
            return "the last module, " + last->gameObject().transform().Path() +
                   ", has no Front marker to attach to";
        at = front->transform().position();
    }
    // Parented here so that the next rebuild finds the copy among the descendants.
    Road::RoadModule* copy = engine().Instantiate(*prototype, &transform());
    if (!copy) return "the road module template could not be copied";
    copy->transform().SetPosition(at);
    _roadModules.emplace_back(copy);
    return {};
}

std::string RoadConstruction::RemoveLast() {
    RebuildModuleList();
    if (_roadModules.empty()) return "the road has no module to remove";
    Road::RoadModule* last = _roadModules.back().Get();
    _roadModules.pop_back();
    // Destroyed at once rather than deferred, so a command run straight afterwards does not
    // collect the removed module again.
    if (last) engine().DestroyImmediate(last->gameObject());
    return {};
}

std::string RoadConstruction::SetFinish() {
    engine::GameObject* finish = _finisModel.Get();
    if (!finish) return "field _finisModel names no finish to place";
    // No rebuild happens here, so a module added by hand counts only after AddModule or RemoveLast
    // has refreshed the list.
    Road::RoadModule* last = _roadModules.empty() ? nullptr : _roadModules.back().Get();
    if (!last) return "the road has no module yet: add one before placing the finish";
    engine::GameObject* point = last->PointForFinish();
    if (!point)
        return "the last module, " + last->gameObject().transform().Path() +
               ", has no PointForFinish marker";
    finish->transform().SetPosition(point->transform().position());
    return {};
}

void RoadConstruction::AuthoringCommands(engine::AuthoringCommandList& commands) {
    commands.push_back({"AddModule", "append a copy of the road module at the last one's front",
                        [this](const std::vector<std::string>&) { return AddModule(); }});
    commands.push_back({"RemoveLast", "delete the last road module",
                        [this](const std::vector<std::string>&) { return RemoveLast(); }});
    commands.push_back({"SetFinish", "put the finish on the last module's finish point",
                        [this](const std::vector<std::string>&) { return SetFinish(); }});
}

}  // namespace Level
