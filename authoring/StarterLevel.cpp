/*
 * Builds the scene JSON for a new level by parsing a built-in list of objects and then adapting it
 * to what the game offers. StarterLevel asks the template catalog which road and finish templates
 * exist and the component registry which types are known, and edits the matching entries in place.
 * Where none of these is found, the parsed text comes back as it stands. With a finish template,
 * FinishLinePath searches its prototype for the path the finish installer has to name.
 */
#include "authoring/StarterLevel.h"

#include "authoring/ObjectPaths.h"
#include "authoring/TemplateCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"

namespace Authoring {

namespace {

// The level scenes' common objects, as the first levels author them.
constexpr const char* Starter = R"({
  "objects": [
    {"name": "GameRunner", "components": [{"type": "GameRunner"}]},
    {"name": "LevelController", "components": [{"type": "LevelController"}]},
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "SceneContext", "components": [
      {"type": "SliderInstaller", "_controlSlider": {"path": "SliderCanvas/Slider"}},
      {"type": "PlayerInstaller", "_playerTemplate": {"path": "Player"}},
      {"type": "CameraInstaller", "_cameraStaticData": "StaticData/CameraStaticData",
       "_virtualCamera": {"path": "LevelCameras/SimpleCamera"}}]},
    {"name": "Environment", "components": [{"type": "RenderEnvironment", "_settings": {
      "SkyTop": "#4f9cf0", "SkyHorizon": "#cfe8fb", "SkyBottom": "#eef4fb", "FogColor": "#cfe8fb",
      "FogStart": 45, "FogEnd": 150}}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [
      {"type": "Light", "_intensity": 0.85, "_shadows": true, "_shadowStrength": 0.55}]},
    {"name": "Road", "children": [
      {"name": "Start", "position": [0, -0.5, -1], "scale": [4, 1, 10], "components": [
        {"type": "MeshRenderer", "_mesh": "Box", "_material": "materials/RoadStart"},
        {"type": "BoxCollider", "_isTrigger": false}]}]},
    {"name": "Finish", "position": [0, 0, 4], "children": [
      {"name": "Gate", "position": [0, 1.5, 0], "scale": [4, 3, 0.4], "components": [
        {"type": "BoxCollider", "_isTrigger": true},
        {"type": "Finish", "_collider": {"path": "Finish/Gate"}}]},
      {"name": "Line", "position": [0, 0.01, 0], "scale": [4, 0.02, 1], "components": [
        {"type": "MeshRenderer", "_mesh": "Box", "_material": "materials/FinishLine"}]},
      {"name": "PostL", "position": [-2.2, 2.2, 0], "scale": [0.25, 2.2, 0.25], "components": [
        {"type": "MeshRenderer", "_mesh": "Cylinder", "_material": "materials/FinishPost"}]},
      {"name": "PostR", "position": [2.2, 2.2, 0], "scale": [0.25, 2.2, 0.25], "components": [
        {"type": "MeshRenderer", "_mesh": "Cylinder", "_material": "materials/FinishPost"}]},
      {"name": "Banner", "position": [0, 4.2, 0], "scale": [4.6, 0.7, 0.15], "components": [
        {"type": "MeshRenderer", "_mesh": "Box", "_material": "materials/FinishBanner"}]}]},
    {"template": "SliderCanvas"},
    {"template": "Player"},
    {"template": "LevelCameras", "overrides": {
      "SimpleCamera": {"VirtualCamera": {"_follow": {"path": "Player/CameraTarget"}, "_lookAt": {"path": "Player/CameraTarget"}}},
      "BossCamera": {"VirtualCamera": {"_follow": {"path": "Player/CameraTarget"}, "_lookAt": {"path": "Player/CameraTarget"}}},
      "FinishCamera": {"VirtualCamera": {"_follow": {"path": "Player/CameraTarget"}, "_lookAt": {"path": "Player/CameraTarget"}}}}},
    {"template": "MainCamera"}
  ]
})";

// Goes depth first, an object before its children, and stops at the first Finish component; the
// result is empty when there is none. The path begins with the given root, whatever the prototype
// itself is called.
std::string FinishLinePath(engine::GameObject& prototype, const std::string& root) {
    // Where the Finish component sits in the finish template ("Finish/Line").
    auto visit = [&](auto& self, engine::GameObject& go, const std::string& path) -> std::string {
        for (const auto& c : go.components())
            if (ComponentTypeName(*c) == "Finish") return path;
        // The lambda receives itself as an argument because it cannot call itself by name. An
        // empty result means the branch held no match, so the next child is tried.
        for (const auto& child : go.children())
            if (auto found = self(self, *child, path + "/" + child->name()); !found.empty())
                return found;
        return "";
    };
    return visit(visit, prototype, root);
}

}  // namespace

engine::Json StarterLevel(TemplateCatalog& templates) {
    engine::Json level = engine::Json::parse(Starter);
    auto& objects = level["objects"];
    // The pointer leads into the array, so it holds only while no entry is added to or removed
    // from objects. Entries with just a template key read as an empty name and never match.
    // Callers dereference the result directly, so Road, Finish and SceneContext must stay in the
    // text above.
    auto named = [&](const std::string& name) -> engine::Json* {
        for (auto& object : objects)
            if (object.value("name", "") == name) return &object;
        return nullptr;
    };
    const auto& registry = engine::ComponentRegistry::Instance();
    // Where the game has road modules, the road starts with the start module and grows by
    // commands; the finish is the finish template, a little before the start module's end.
    if (templates.Find("RoadModuleStart"))
        (*named("Road"))["children"] = engine::Json::array({{{"template", "RoadModuleStart"}}});
    // The whole entry is replaced: the inline gate, posts and banner go, and so does the name key,
    // so named("Finish") returns null from here on.
    if (engine::GameObject* finish = templates.Find("Finish")) {
        *named("Finish") = {{"template", "Finish"}, {"position", {0, 0, 6}}};
        const std::string line = FinishLinePath(*finish, "Finish");
        // Without the registered type or a path, SceneContext keeps just its three installers.
        if (registry.Find("FinishInstaller") && !line.empty())
            (*named("SceneContext"))["components"].push_back(
                {{"type", "FinishInstaller"}, {"_finish", {{"path", line}}}});
    }
    // Road has no components in the text above, so assigning the array loses nothing, and its
    // children stay.
    if (registry.Find("RoadConstruction")) {
        engine::Json construction = {{"type", "RoadConstruction"},
                                     {"_finisModel", {{"path", "Finish"}}}};
        // The doubled braces make a JSON object of one pair; single braces would give an array of
        // two strings.
        if (templates.Find("RoadModule"))
            construction["_roadModuleTemplate"] = {{"template", "RoadModule"}};
        (*named("Road"))["components"] = engine::Json::array({construction});
    }
    return level;
}

}  // namespace Authoring
