/*
 * Turns widget paths into screen points and queues pointer and key input there. Actions resolve
 * their path through Operable, which logs why it refuses, and close each batch of events with
 * EndInputFrame, so that one batch stands for one frame of input. Queueing is all they do: a true
 * result says that the input was queued, not that the widget reacted. The reading methods walk the
 * object tree directly and queue nothing.
 */
#include "engine/ui/UIDriver.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

UIDriver::UIDriver(Engine& engine) : _engine(engine), _system(UISystem::Of(engine)) {}

GameObject* UIDriver::Find(std::string_view path) const {
    std::string_view first = path.substr(0, path.find('/'));
    // "Hud/WinScreen/Ok" splits into "Hud" and "WinScreen/Ok". Without a slash, first is the whole
    // path, and the size check keeps substr from starting past the end, which would throw.
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : "";
    for (Canvas* canvas : _engine.FindObjectsOfType<Canvas>(true)) {
        if (canvas->IsDestroyRequested() || !canvas->isRootCanvas() || canvas->name() != first)
            continue;
        if (rest.empty()) return &canvas->gameObject();
        // Root canvases may share a name, so a miss here moves on to the next one instead of
        // ending the search.
        if (Transform* found = canvas->transform().Find(rest)) return &found->gameObject();
    }
    return nullptr;
}

GameObject* UIDriver::Operable(std::string_view path, const char* action) const {
    GameObject* object = Find(path);
    if (!object) {
        Debug::LogWarning("UIDriver {} '{}': no UI object has that path", action, path);
        return nullptr;
    }
    if (!object->activeInHierarchy()) {
        Debug::LogWarning("UIDriver {} '{}': the object is hidden", action, path);
        return nullptr;
    }
    // Checked here so that CentreOf and Drag can use the RectTransform without a null check.
    if (!object->GetComponent<RectTransform>()) {
        Debug::LogWarning("UIDriver {} '{}': the object has no RectTransform", action, path);
        return nullptr;
    }
    return object;
}

bool UIDriver::CentreOf(std::string_view path, const char* action, Vector2& screen) const {
    GameObject* object = Operable(path, action);
    if (!object) return false;
    auto* rect = object->GetComponent<RectTransform>();
    screen = rect->LocalToScreenPoint(rect->rect().center());
    return true;
}

bool UIDriver::Press(std::string_view path) {
    Vector2 at;
    if (!CentreOf(path, "Press", at)) return false;
    // The pointer stays down after this batch until a later call queues its release.
    _system.PointerDown(PointerId, at);
    _system.EndInputFrame();
    return true;
}

bool UIDriver::Release(std::string_view path) {
    Vector2 at;
    if (!CentreOf(path, "Release", at)) return false;
    _system.PointerUp(PointerId, at);
    _system.EndInputFrame();
    return true;
}

bool UIDriver::Click(std::string_view path) {
    Vector2 at;
    if (!CentreOf(path, "Click", at)) return false;
    _system.PointerDown(PointerId, at);
    _system.PointerUp(PointerId, at);
    _system.EndInputFrame();
    return true;
}

void UIDriver::QueueDrag(Vector2 from, Vector2 to, int steps) {
    // With no steps the loop below would not run, and the press would never be released.
    steps = std::max(1, steps);
    _system.PointerDown(PointerId, from);
    _system.EndInputFrame();
    for (int i = 1; i <= steps; ++i) {
        // Each point is measured from the start, so rounding errors do not add up: 4 steps from 0
        // to 100 give 25, 50, 75 and 100.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        _system.PointerMove(PointerId, from + (to - from) * t);
        if (i == steps) _system.PointerUp(PointerId, to);
        _system.EndInputFrame();
    }
}

bool UIDriver::Drag(std::string_view path, Vector2 from, Vector2 to, int steps) {
    Vector2 centre;
    if (!CentreOf(path, "Drag", centre)) return false;
    // CentreOf has just resolved the same path, so neither Find nor GetComponent returns null
    // here. The scale turns canvas units into pixels: at 2, an offset of 30 becomes 60.
    float scale = Find(path)->GetComponent<RectTransform>()->scaleFactor();
    QueueDrag(centre + from * scale, centre + to * scale, steps);
    return true;
}

bool UIDriver::SetSlider(std::string_view path, float value, int steps) {
    GameObject* object = Operable(path, "SetSlider");
    if (!object) return false;
    auto* slider = object->GetComponent<Slider>();
    if (!slider) {
        Debug::LogWarning("UIDriver SetSlider '{}': the object has no Slider", path);
        return false;
    }
    // Held at the handle's centre, the value moves with the finger's travel along the track.
    Vector2 from = slider->HandleScreenPoint();
    // Only the difference between the two track points counts, so the handle's centre need not lie
    // exactly on the track's point for the value. On a track from 100 to 300 pixels with a range
    // of 0 to 10, going from 2 to 7 is 240 - 140 = 100 pixels of travel.
    Vector2 travel =
        slider->ScreenPointForValue(value) - slider->ScreenPointForValue(slider->value());
    QueueDrag(from, from + travel, steps);
    return true;
}

bool UIDriver::EnterText(std::string_view path, std::string_view text) {
    if (!Click(path)) return false;
    // Click has closed its own batch, so the press can select the field a frame before the text
    // arrives.
    _system.TypeText(std::string(text));
    _system.PressKey(InputField::Key::Return);
    _system.EndInputFrame();
    return true;
}

std::optional<std::string> UIDriver::ReadText(std::string_view path) const {
    GameObject* object = Find(path);
    if (!object) return std::nullopt;
    if (auto* label = object->GetComponent<Text>()) return label->text();
    if (auto* input = object->GetComponent<InputField>()) return input->text();
    if (auto* label = object->GetComponentInChildren<Text>(true)) return label->text();
    return std::nullopt;
}

std::string UIDriver::PathOf(const GameObject& object) {
    Canvas* root = Canvas::RootCanvasOf(object);
    if (!root) return "";
    std::string path = object.name();
    // Builds the path from the end: "Ok", "WinScreen/Ok", "Hud/WinScreen/Ok". It relies on the
    // root being the object itself or one of its ancestors; otherwise parent() would run out
    // before the loop stops.
    for (const GameObject* go = &object; go != &root->gameObject();) {
        go = go->parent();
        path = go->name() + "/" + path;
    }
    return path;
}

std::vector<std::string> UIDriver::ListWidgetPaths() const {
    std::vector<std::string> paths;
    // A lambda cannot call itself by name, so it receives itself as self.
    auto visit = [&](auto& self, const GameObject& object) -> void {
        // Returning here leaves out the whole subtree, not just this object.
        if (!object.activeInHierarchy() || object.IsDestroyRequested()) return;
        bool listed = false;
        for (const auto& c : object.components()) {
            if (!c->isActiveAndEnabled() || c->IsDestroyRequested()) continue;
            // A flag, not a push, so an object with several matching components is listed once.
            if (dynamic_cast<Selectable*>(c.get()) || dynamic_cast<Text*>(c.get())) listed = true;
        }
        if (listed) paths.push_back(PathOf(object));
        for (const auto& child : object.children()) self(self, *child);
    };
    for (Canvas* canvas : _system.RootCanvases()) visit(visit, canvas->gameObject());
    return paths;
}

}  // namespace engine::ui
