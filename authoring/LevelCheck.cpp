/*
 * Looks through an opened level for things that would keep it from being played and collects them
 * as text. Run calls the checks one after another; they share the document and two lists,
 * _problems for faults and _notes for remarks that are not faults. Typed components are asked
 * directly, while others are found by type name and judged by the JSON the edit context writes for
 * them. In that JSON a null field stands for a reference that names nothing. Format turns one
 * problem into a line.
 */
#include "authoring/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "authoring/EditContext.h"
#include "authoring/LevelDocument.h"
#include "authoring/ObjectPaths.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/Resources.h"
#include "game/flow/static_data/GameStaticData.h"
#include "game/level/Finish.h"
#include "game/level/LevelController.h"
#include "game/level/road/RoadModule.h"
#include "game/player/camera/CameraControl.h"
#include "game/player/camera/CameraStaticData.h"
#include "game/player/input/ControlSlider.h"
#include "game/shop/PlayerStaticData.h"

namespace Authoring {

namespace {

using engine::Json;

// Matches by dynamic_cast, so a class derived from T is found as well. The result follows the
// order of AllObjects, which CheckRoad relies on when it takes the last module.
template <class T>
std::vector<T*> ComponentsOf(LevelDocument& document) {
    std::vector<T*> found;
    for (engine::GameObject* go : AllObjects(document.scene()))
        for (const auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested())
                found.push_back(t);
    return found;
}

// Matches the exact type name. This serves types whose class is not included here, such as the
// installers, whose fields are then read from JSON.
std::vector<engine::Component*> ComponentsNamed(LevelDocument& document, const std::string& type) {
    std::vector<engine::Component*> found;
    for (engine::GameObject* go : AllObjects(document.scene()))
        for (const auto& c : go->components())
            if (!c->IsDestroyRequested() && ComponentTypeName(*c) == type) found.push_back(c.get());
    return found;
}

std::string Paths(const std::vector<engine::GameObject*>& objects) {
    std::string text;
    for (auto* go : objects) text += (text.empty() ? "" : ", ") + go->transform().Path();
    return text;
}

// The shape of a reference that names something: one key, path or template. Null does not pass, so
// an empty reference has to be tested for separately.
bool IsReference(const Json& value) {
    return value.is_object() && value.size() == 1 &&
           (value.contains("path") || value.contains("template"));
}

const char* CameraName(GameCamera::TypeCamera type) {
    switch (type) {
        case GameCamera::TypeCamera::SimpleCamera:
            return "SimpleCamera";
        case GameCamera::TypeCamera::BossCamera:
            return "BossCamera";
        case GameCamera::TypeCamera::FinishCamera:
            return "FinishCamera";
    }
    return "?";
}

}  // namespace

// An empty `object` stands for the level as a whole and an empty `field` for no particular field;
// Format leaves out the empty parts.
void LevelCheck::Add(std::string object, std::string field, std::string message) {
    _problems.push_back({std::move(object), std::move(field), std::move(message)});
}

std::string LevelCheck::Format(const LevelProblem& problem) const {
    std::string line = _document.file().filename().string() + ": ";
    if (!problem.object.empty()) line += problem.object + ": ";
    if (!problem.field.empty()) line += "field " + problem.field + ": ";
    return line + problem.message;
}

// Both lists are cleared first, so a second call does not repeat the findings of the first. The
// order of the calls is the order of the report. The caller gets a copy of the problems, while the
// notes stay in _notes.
std::vector<LevelProblem> LevelCheck::Run() {
    _problems.clear();
    _notes.clear();
    // What the loader complained about comes first, since later findings may only follow from it.
    for (const auto& line : _document.loadProblems()) Add("", "", "when read: " + line);
    CheckFinish();
    CheckController();
    CheckSlider();
    CheckCameras();
    CheckPlayer();
    CheckRoad();
    CheckReferences();
    CheckPrizes();
    return _problems;
}

// Wants exactly one finish, an installer that names it and a collider to cross. More than one
// finish is reported, yet the rest of the check still looks at each of them.
void LevelCheck::CheckFinish() {
    auto finishes = ComponentsOf<Level::Finish>(_document);
    if (finishes.empty()) {
        Add("", "", "no Finish: nothing can win the level");
        return;
    }
    if (finishes.size() > 1) {
        std::vector<engine::GameObject*> objects;
        for (auto* f : finishes) objects.push_back(&f->gameObject());
        Add("", "",
            std::to_string(finishes.size()) + " finishes (" + Paths(objects) +
                "): the first one crossed decides the level, keep one");
    }
    // The size slider is handed the finish through the scene's container, so a level whose
    // installer does not bind it cannot start its slider.
    if (engine::ComponentRegistry::Instance().Find("FinishInstaller")) {
        // Reached only when the registry knows the installer type; a game without that type is not
        // blamed for lacking one.
        auto installers = ComponentsNamed(_document, "FinishInstaller");
        if (installers.empty())
            Add("", "", "no FinishInstaller binds the level's finish: the slider cannot be set up");
        // The lookup falls back to null, so a field that is not written at all counts as naming no
        // finish.
        for (auto* installer : installers)
            if (_document.context().Write(*installer).value("_finish", Json()).is_null())
                Add(installer->gameObject().transform().Path(), "FinishInstaller._finish",
                    "names no Finish");
    }
    for (auto* finish : finishes) {
        // Here the field must be present and null to be reported; a Finish that writes no
        // _collider passes.
        const Json fields = _document.context().Write(*finish);
        if (fields.contains("_collider") && fields["_collider"].is_null())
            Add(finish->gameObject().transform().Path(), "Finish._collider",
                "names no trigger collider: nothing can cross it");
    }
}

// Having none and having several are both problems, and with several all their paths are listed so
// that the designer can choose.
void LevelCheck::CheckController() {
    auto controllers = ComponentsOf<Level::LevelController>(_document);
    if (controllers.empty())
        Add("", "", "no LevelController: a won or lost level shows no screen and never moves on");
    if (controllers.size() > 1) {
        std::vector<engine::GameObject*> objects;
        for (auto* c : controllers) objects.push_back(&c->gameObject());
        Add("", "",
            std::to_string(controllers.size()) + " level controllers (" + Paths(objects) +
                "): keep one");
    }
}

void LevelCheck::CheckSlider() {
    if (ComponentsOf<GameInput::ControlSlider>(_document).empty())
        Add("", "",
            "no size slider (a ControlSlider, e.g. the SliderCanvas template): the player cannot "
            "play");
    // Looked at even when no slider was found, so both gaps can show up in one run.
    auto installers = ComponentsNamed(_document, "SliderInstaller");
    if (installers.empty()) {
        Add("", "", "no SliderInstaller: the character and the camera get no control");
        return;
    }
    for (auto* installer : installers) {
        const Json fields = _document.context().Write(*installer);
        if (fields.value("_controlSlider", Json()).is_null())
            Add(installer->gameObject().transform().Path(), "SliderInstaller._controlSlider",
                "names no ControlSlider: the character and the camera get no control");
    }
}

// Follows the chain from the control to its shots and on to their tuning record. Without a
// CameraControl it stops at once, because the remaining questions hang on it.
void LevelCheck::CheckCameras() {
    auto controls = ComponentsOf<GameCamera::CameraControl>(_document);
    if (controls.empty()) {
        Add("", "", "no CameraControl (the LevelCameras template): nothing films the level");
        return;
    }
    // One main camera anywhere in the level is enough.
    bool hasMain = false;
    for (auto* camera : ComponentsOf<engine::Camera>(_document))
        if (camera->isMain()) hasMain = true;
    if (!hasMain) Add("", "", "no main Camera (the MainCamera template): the screen stays empty");

    // Filled by an installer that names a record; with several installers the last one naming a
    // record decides. While it is null, the question about offsets further down is skipped.
    std::shared_ptr<StaticData::CameraStaticData> record;
    auto installers = ComponentsNamed(_document, "CameraInstaller");
    if (installers.empty()) Add("", "", "no CameraInstaller: the cameras get no tuning record");
    for (auto* installer : installers) {
        const Json fields = _document.context().Write(*installer);
        const std::string where = installer->gameObject().transform().Path();
        // This field holds a resource path as plain text, not a reference object, so it is tested
        // for being a non-empty string and not for null.
        const Json path = fields.value("_cameraStaticData", Json());
        if (!path.is_string() || path.get<std::string>().empty())
            Add(where, "CameraInstaller._cameraStaticData", "names no CameraStaticData record");
        else
            record = _document.engine().resources().Load<StaticData::CameraStaticData>(
                path.get<std::string>());
        if (fields.value("_virtualCamera", Json()).is_null())
            Add(where, "CameraInstaller._virtualCamera", "names no virtual camera");
    }

    for (auto* control : controls) {
        const std::string where = control->gameObject().transform().Path();
        // Only the shot the level starts with and the finish shot are required. A BossCamera is
        // asked for only when the control starts with it.
        const auto needed = {control->StartCameraType(), GameCamera::TypeCamera::FinishCamera};
        for (GameCamera::TypeCamera type : needed) {
            const GameCamera::LevelCamera* found = nullptr;
            for (const auto& ref : control->Cameras())
                if (ref && ref->TypeCamera() == type) found = ref.Get();
            // Without a camera of this type there is nothing to ask about its virtual camera or
            // its offsets, so the loop moves on to the next type.
            if (!found) {
                Add(where, "CameraControl._cameras",
                    std::string("has no LevelCamera of type ") + CameraName(type) +
                        ": that shot never goes live");
                continue;
            }
            if (!found->Camera())
                Add(found->gameObject().transform().Path(), "LevelCamera._camera",
                    "names no virtual camera");
            if (record) {
                // One entry of the record with this type is enough; the values of its offsets are
                // not judged.
                bool tuned = false;
                for (const auto& entry : record->CameraPositions())
                    if (entry.TypeCamera == type) tuned = true;
                if (!tuned)
                    Add(where, "",
                        std::string("the record ") + record->assetPath() + " has no offsets for " +
                            CameraName(type) + ": the camera keeps the previous ones");
            }
        }
    }
}

// Asks only whether a character is named. Where it stands is looked at in CheckRoad, once the
// reach of the road is known.
void LevelCheck::CheckPlayer() {
    auto installers = ComponentsNamed(_document, "PlayerInstaller");
    if (installers.empty()) {
        Add("", "", "no PlayerInstaller: the level has no character");
        return;
    }
    for (auto* installer : installers) {
        const Json fields = _document.context().Write(*installer);
        if (fields.value("_playerTemplate", Json()).is_null())
            Add(installer->gameObject().transform().Path(), "PlayerInstaller._playerTemplate",
                "names no character (a PlayerScaler)");
    }
}

// Measures how far the road reaches along z and compares the finish, the last module and the
// character with it. It gives up early when there is no road or nothing solid on it, because the
// comparisons would have no range to use.
void LevelCheck::CheckRoad() {
    engine::Scene& scene = _document.scene();
    engine::GameObject* road = nullptr;
    auto constructions = ComponentsNamed(_document, "RoadConstruction");
    // An object with RoadConstruction takes precedence, the first one if there are several. The
    // name Road is tried only without it, and only among the root objects.
    if (!constructions.empty()) road = &constructions.front()->gameObject();
    if (!road)
        for (engine::GameObject* root : LiveChildren(scene, nullptr))
            if (root->name() == "Road") road = root;
    if (!road) {
        Add("", "", "no road (an object named Road, or one with RoadConstruction)");
        return;
    }
    // The road's length is where its solid pieces reach along z; gaps on the way are the
    // designer's (an abyss, a beam over water), the end is not.
    float nearZ = std::numeric_limits<float>::max();
    // The range starts inside out, with near at the largest float and far at the lowest, so the
    // first measured corner sets both. If it is still inside out after the walk, no solid box was
    // found.
    float farZ = std::numeric_limits<float>::lowest();
    // A lambda cannot call itself by name, so it is handed itself as `self`. An inactive object
    // ends the walk for everything below it as well.
    auto visit = [&](auto& self, engine::GameObject& go) -> void {
        if (!go.activeSelf()) return;
        for (const auto& c : go.components()) {
            const std::string type = ComponentTypeName(*c);
            // Only enabled boxes that are no triggers carry the player in this measure; other
            // collider shapes do not add to the length.
            if (type != "BoxCollider" || !c->enabled()) continue;
            const Json fields = _document.context().Write(*c);
            if (fields.value("_isTrigger", false)) continue;
            // These sizes hold when the field is not written or is not a list of three.
            engine::Vector3 size{1, 1, 1}, center{0, 0, 0};
            if (auto s = fields.value("_size", Json()); s.is_array() && s.size() == 3)
                size = {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
            if (auto s = fields.value("_center", Json()); s.is_array() && s.size() == 3)
                center = {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
            // The three bits of `corner` choose the sign on x, y and z: 5 is binary 101 and gives
            // +x, -y, +z. All eight are needed because a turned box may reach furthest with any of
            // them. An unturned, unscaled box 10 long at z = 20 spans 15 to 25.
            for (int corner = 0; corner < 8; ++corner) {
                engine::Vector3 local =
                    center + engine::Vector3((corner & 1 ? 0.5f : -0.5f) * size.x,
                                             (corner & 2 ? 0.5f : -0.5f) * size.y,
                                             (corner & 4 ? 0.5f : -0.5f) * size.z);
                const float z = go.transform().TransformPoint(local).z;
                nearZ = std::min(nearZ, z);
                farZ = std::max(farZ, z);
            }
        }
        for (engine::GameObject* child : LiveChildren(scene, &go)) self(self, *child);
    };
    visit(visit, *road);
    const std::string where = road->transform().Path();
    if (farZ < nearZ) {
        Add(where, "", "the road has no solid piece (a BoxCollider) to run on");
        return;
    }
    // Half a metre of tolerance. With a road ending at z = 100, a finish at 100.4 passes and one
    // at 100.6 is reported as about 0.6 m beyond the end.
    constexpr float Slack = 0.5f;
    for (auto* finish : ComponentsOf<Level::Finish>(_document)) {
        const float z = finish->transform().position().z;
        if (z > farZ + Slack)
            Add(where, "",
                "the road ends at z = " + std::to_string(farZ) + ", " + std::to_string(z - farZ) +
                    " m before the finish " + finish->gameObject().transform().Path());
        if (z < nearZ - Slack)
            Add(where, "",
                "the finish " + finish->gameObject().transform().Path() +
                    " stands before the road begins");
    }
    // A road of modules ends at its last module: that is where SetFinish puts the finish.
    std::vector<Level::Road::RoadModule*> modules;
    // Modules elsewhere in the scene do not count, and neither does one sitting on the road object
    // itself.
    for (auto* module : ComponentsOf<Level::Road::RoadModule>(_document))
        if (module->transform().IsChildOf(road->transform()) && &module->gameObject() != road)
            modules.push_back(module);
    if (!modules.empty()) {
        // Last in the order of the scene's objects, not the one furthest along z.
        Level::Road::RoadModule* last = modules.back();
        const std::string lastPath = last->gameObject().transform().Path();
        if (!last->Front())
            Add(lastPath, "RoadModule.Front", "names no marker: no module can follow it");
        // Without the marker there is no point to compare the finish with, so only the gap is
        // reported.
        if (!last->PointForFinish()) {
            Add(lastPath, "RoadModule.PointForFinish",
                "names no marker: SetFinish has nowhere to put the finish");
        } else {
            const engine::Vector3 point = last->PointForFinish()->transform().position();
            for (auto* finish : ComponentsOf<Level::Finish>(_document)) {
                // The finish model's root stands on the marker; its line may sit a little off.
                engine::GameObject* model = &finish->gameObject();
                while (model->parent() && model->parent() != road) model = model->parent();
                // By now `model` is the ancestor of the finish directly under the road, or its
                // topmost ancestor if it stands outside the road. The distance counts in all
                // directions, and the result is a note, not a problem, because the level can still
                // be played like this.
                if (glm::length(model->transform().position() - point) > Slack)
                    _notes.push_back("the finish " + model->transform().Path() +
                                     " is not on the last module's " + "finish point (" + lastPath +
                                     "); SetFinish puts it there");
            }
        }
    }
    for (auto* installer : ComponentsNamed(_document, "PlayerInstaller")) {
        const Json path = _document.context().Write(*installer).value("_playerTemplate", Json());
        // Only a path leads to a character standing in the scene; a template has no place there
        // that could be measured.
        if (!path.is_object() || !path.contains("path")) continue;
        if (auto* player = FindObject(scene, path["path"].get<std::string>())) {
            const float z = player->transform().position().z;
            // The tolerance applies to the beginning only. A character past the far end is
            // reported even if it is off by a little.
            if (z < nearZ - Slack || z > farZ)
                Add(player->transform().Path(), "",
                    "the character starts off the road (z = " + std::to_string(z) + ")");
        }
    }
}

// Sets what each component holds now against the JSON node it came from, as the live value alone
// cannot tell a reference that was emptied from one that was never set.
void LevelCheck::CheckReferences() {
    // The loader already reports references that name nothing; what is left are the ones a
    // command emptied (the object they named was removed) and empty entries of lists.
    for (engine::GameObject* go : AllObjects(_document.scene())) {
        for (const auto& c : go->components()) {
            if (c->IsDestroyRequested()) continue;
            const Json fields = _document.context().Write(*c);
            // May be null, and then the comparison with the file is skipped while the look at the
            // lists still takes place.
            const Json* node = _document.NodeOf(*c);
            const std::string type = ComponentTypeName(*c);
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                const std::string field = type + "." + it.key();
                // The file has a reference here and the component now holds null: the target went
                // away after loading. The message quotes the file's wording, the only place where
                // the old target is still named.
                if (node && node->contains(it.key()) && IsReference((*node)[it.key()]) &&
                    it.value().is_null())
                    Add(go->transform().Path(), field,
                        "refers to " + (*node)[it.key()].dump() + ", which is gone");
                if (it.value().is_array()) {
                    // A list counts as one of references once a single entry looks like one. Lists
                    // of plain values are left alone, and so is a list holding nothing but nulls,
                    // as nothing tells what it is for.
                    bool references = false;
                    for (const auto& item : it.value())
                        if (IsReference(item)) references = true;
                    // Each empty entry gets its own problem with its index, in the form
                    // "_cameras[1]" that the field editor takes as well.
                    for (std::size_t i = 0; references && i < it.value().size(); ++i)
                        if (it.value()[i].is_null())
                            Add(go->transform().Path(), field + "[" + std::to_string(i) + "]",
                                "is empty");
                }
            }
        }
    }
}

// Checks the level list and the shop's level prizes against this scene. Problems found here carry
// no object, since they lie in the shared data and not in the level.
void LevelCheck::CheckPrizes() {
    auto& resources = _document.engine().resources();
    auto game = resources.Load<StaticData::GameStaticData>("StaticData/GameStaticData");
    auto catalogue = resources.Load<StaticData::PlayerStaticData>("StaticData/PlayerStaticData");
    // Beyond this point the list has at least one name, which the remainder in `prize` needs to
    // avoid dividing by zero.
    if (!game || game->Levels.empty()) {
        _notes.push_back("StaticData/GameStaticData names no levels");
        return;
    }
    const auto& levels = game->Levels;
    const std::string name = _document.levelName();
    const auto at = std::find(levels.begin(), levels.end(), name);
    // Only a note, because the scene can still be opened by name. The prizes are looked at all the
    // same.
    if (at == levels.end())
        _notes.push_back("the level list (StaticData/GameStaticData Levels) does not name \"" +
                         name + "\": the game never opens it (play it with runner --scene \"" +
                         name + "\")");
    if (!catalogue) return;
    // A level prize names a level number; numbers run on past the list, which repeats.
    auto prize = [&](const std::string& item, int level) {
        const std::string field = "StaticData/PlayerStaticData " + item;
        // Must come before the index is worked out: level 0 would give -1, which turns into a huge
        // number as size_t.
        if (level < 1) {
            Add("", field,
                "a level prize for level " + std::to_string(level) + ": level numbers start at 1");
            return;
        }
        // With three levels in the list, level 4 gives (4 - 1) % 3 = 0 and so the first name
        // again.
        const std::string& scene = levels[static_cast<std::size_t>(level - 1) % levels.size()];
        // The opened scene is exempt from the file test, so a level that is not saved yet does not
        // fail over its own prizes.
        if (!_document.engine().scenes().SceneExists(scene) && scene != name)
            Add("", field,
                "the prize of level " + std::to_string(level) + " is handed out in \"" + scene +
                    "\", which has no scene file");
        else if (scene == name)
            _notes.push_back("level " + std::to_string(level) + " (this scene) hands out " + item);
    };
    // For items sold as ForLevel, Price is not an amount but the number of the level that hands
    // them out, which is why it is passed on as `level`.
    const auto& skins = catalogue->Skins();
    for (std::size_t i = 0; i < skins.size(); ++i)
        if (skins[i].PurchaseType() == StaticData::PurchaseType::ForLevel)
            prize("_skins[" + std::to_string(i) + "]", skins[i].Price());
    // Hats follow the same rule and differ only in the field name under which a problem is
    // reported.
    const auto& hats = catalogue->Hats();
    for (std::size_t i = 0; i < hats.size(); ++i)
        if (hats[i].PurchaseType() == StaticData::PurchaseType::ForLevel)
            prize("_hats[" + std::to_string(i) + "]", hats[i].Price());
}

}  // namespace Authoring
