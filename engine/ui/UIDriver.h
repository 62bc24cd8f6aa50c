#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class UISystem;

// Operates the UI the way a player's finger would, by widget path, for tests and input
// scripts. A path is the Transform path from a root canvas object's name, for example
// "Hud/WinScreen/CollectButton".
//
// Every action goes through the real input path: it queues pointer events on the UI system
// and they take effect in the following frames (PreUpdate), so the widget under the finger
// gets the pointer — which may be something on top of the widget, and a widget that is not
// interactable does nothing. Tick the engine until UISystem::HasQueuedInput() is false:
//   Press, Release, Click     one frame;
//   Drag, SetSlider           one frame for the press and one per step, the release in the
//                             last one.
// An action on a path that names nothing, or an object that is hidden or has no rectangle,
// queues nothing, logs a warning and returns false.
class UIDriver {
public:
    // The pointer id the driver uses; the app's own pointers should use others.
    static constexpr int PointerId = 1000;

    explicit UIDriver(Engine& engine);

    // The object at `path`, hidden or not; null when none.
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindWidget(std::string_view path) const {
        GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Down (or up) at the centre of the widget.
    bool Press(std::string_view path);
    bool Release(std::string_view path);
    // Down and up at the centre of the widget, in one frame.
    bool Click(std::string_view path);
    // A press at `from`, moved to `to` in `steps` equal steps, released there. Both points are
    // in canvas units from the centre of the widget.
    bool Drag(std::string_view path, Vector2 from, Vector2 to, int steps = 5);
    // Takes hold of the slider's handle and drags it to where the track shows `value`.
    bool SetSlider(std::string_view path, float value, int steps = 5);
    // Focuses a text input with a click, types `text` and presses Return.
    bool EnterText(std::string_view path, std::string_view text);

    // The text shown at `path`: a label on the object, an input's text, or else the first
    // label below it; nothing when the path names no object or no text.
    std::optional<std::string> ReadText(std::string_view path) const;

    // The paths of every widget a player can operate (buttons, sliders, toggles, drop-downs,
    // text inputs) and every label, on active objects, in draw order.
    std::vector<std::string> ListWidgetPaths() const;
    // The path of an object from its root canvas object, or "" outside any canvas.
    static std::string PathOf(const GameObject& object);

private:
    GameObject* Operable(std::string_view path, const char* action) const;
    bool CentreOf(std::string_view path, const char* action, Vector2& screen) const;
    void QueueDrag(Vector2 from, Vector2 to, int steps);

    Engine& _engine;
    UISystem& _system;
};

}  // namespace engine::ui
