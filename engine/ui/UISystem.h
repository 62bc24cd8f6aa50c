#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TransformFlags.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Canvas;
class EventSystem;
class Graphic;
class RectTransform;
class Selectable;

// Lays out the UI every frame and turns pointer and keyboard input into widget events.
//
// Input is queued by the app (mouse and touch alike: a pointer id per finger, any id for the
// mouse) or by UIDriver, and delivered in PreUpdate, in order, while an EventSystem exists.
// A pointer goes to the top-most raycast target under it: the last graphic drawn there
// (higher canvas sort order first, then later in the hierarchy) whose raycastTarget is set,
// whose object is active, and which no opacity group with blocksRaycasts off covers.
// Notifications go to the handler components of the hit object or, when it has none, of its
// nearest parent that has one:
//   - enter/exit to every object from the hit up to the part of the chain already hovered;
//     lifting a finger (PointerUp) exits everything;
//   - down to the nearest down handler (the "press" object; without one the nearest click
//     handler), up to that same object when the press ends;
//   - click to the press object when the release is over it (or a child without a click
//     handler of its own) and the pointer never moved past the drag threshold;
//   - begin-drag / drag / end-drag to the nearest drag handler of the press, once the press
//     has moved past the drag threshold (at once for handlers that clear UseDragThreshold).
// Each object's handlers must be enabled and active; widgets check that they are
// interactable themselves.
//
// Screen positions are pixels with the origin at the lower-left corner and y up: the app
// flips window coordinates. Add the system once at start-up with Of(engine).
class UISystem : public EngineSystem {
public:
    explicit UISystem(Engine& engine);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;
    // The engine's UI system, added on first use.
    static UISystem& Of(Engine& engine);

    // The screen every canvas is shown on, in pixels (1080 x 1920 until set).
    Vector2 screenSize() const { return _screenSize; }
    void SetScreenSize(Vector2 pixels);

    void PointerDown(int pointerId, Vector2 screenPosition);
    void PointerMove(int pointerId, Vector2 screenPosition);
    void PointerUp(int pointerId, Vector2 screenPosition);
    // Keyboard input for the focused text input.
    void TypeText(std::string utf8);
    void PressKey(InputField::Key key);
    // Input queued after this waits for the next frame (scripts that spread a drag).
    void EndInputFrame();
    bool HasQueuedInput() const { return !_queue.empty(); }

    // Enabled root canvases on active objects, lowest sort order first (ties: scene order).
    std::vector<Canvas*> RootCanvases() const;
    // Every enabled graphic that has a rectangle, in the order it is drawn.
    std::vector<Graphic*> DrawList() const;
    // The objects of the raycast targets under a screen point, top-most first.
    std::vector<GameObject*> RaycastAll(Vector2 screenPosition) const;
    GameObject* Raycast(Vector2 screenPosition) const;

    // The first enabled EventSystem on an active object, or null.
    EventSystem* eventSystem() const;
    // The state of a pointer that is down or hovering, or null.
    const PointerEventData* pointer(int pointerId) const;

    // The widget that has the keyboard; a press elsewhere clears it.
    Selectable* selected() const { return _selected.Get(); }
    void SetSelected(Selectable* selectable);

    // Puts every UI object's Transform where its rectangle says (also done each frame).
    // One pass from each root canvas down, each rectangle laid out in its parent's size as
    // the pass just worked it out. The order of the rectangles is kept from one pass to the
    // next while the trees keep their shape (Lifecycle::hierarchyVersion), so a pass over
    // a still UI asks each rectangle whether it changed and walks no object.
    void LayoutAll();
    // Time spent in LayoutAll since the system was made, in seconds (frame profiling).
    double layoutSeconds() const { return _layoutSeconds; }

    // Event systems tell the system when one is enabled, disabled or destroyed, so the
    // current one is looked for again only then.
    void EventSystemsChanged() { _eventSystemKnown = false; }

    // Canvases enabled on active objects tell the system they exist (Canvas does this).
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // Lays the UI out once, then delivers the queued input. Accessors that need a place
    // (hit tests, corners) bring their own chain up to date, so later changes in the frame
    // are seen where they matter.
    void PreUpdate() override;

private:
    struct InputEvent {
        enum class Kind { Down, Move, Up, Text, Key, EndFrame };
        Kind kind;
        int pointerId = 0;
        Vector2 position{0, 0};
        std::string text;
        InputField::Key key = InputField::Key::Return;
    };
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        std::vector<Ref<GameObject>> hovered;
    };

    void Process(const InputEvent& event);
    void HandleDown(int pointerId, Vector2 position);
    void HandleUp(int pointerId, Vector2 position);
    void MovePointer(PointerState& pointer, Vector2 position);
    void ProcessDrag(PointerState& pointer);
    void UpdateHover(PointerState& pointer, GameObject* target);
    float DragThresholdPixels(const PointerState& pointer) const;

    // A rectangle of the layout pass and where its parent's rectangle comes from.
    struct LayoutStep {
        static constexpr int FromCanvas = -1;  // the canvas, its pivot in the middle
        static constexpr int FromPoint = -2;   // an object without a rectangle: a point
        RectTransform* rect;
        int parent;  // an earlier step, or one of the above
    };
    struct LayoutPlan {
        Canvas* canvas;
        std::vector<LayoutStep> steps;            // depth first, as the pass goes
        std::vector<std::uint32_t> laidVersions;  // each step's rectangle values at the last pass
    };
    void PlanLayout();
    // Whether every planned rectangle's own values are as the last pass found them.
    bool RectanglesAsLaidOut() const;
    static void PlanChildren(const GameObject& object, int parent, std::vector<LayoutStep>& steps);
    // Lets go of the planned rectangles' Transforms.
    void UnwatchPlanned();

    Engine& _engine;
    Vector2 _screenSize{1080, 1920};
    std::vector<Canvas*> _canvases;

    std::vector<LayoutPlan> _plans;
    bool _planned = false;
    std::uint64_t _plannedVersion = 0;  // the hierarchy version the plans were made at
    std::vector<Vector2> _stepSizes;
    std::vector<Vector2> _stepPivots;
    // A pass over a UI where nothing moved is skipped: the planned rectangles' Transforms
    // raise flags here when they change, each rectangle's values are compared with its version,
    // and the canvases' sizes are compared. A Transform that another set watches already
    // cannot raise one of these flags: then every pass is made.
    std::unique_ptr<TransformFlags> _moved;
    // The planned rectangles' Transforms, which raise _moved's flags (a Transform may
    // outlive its rectangle, and must then be let go of all the same).
    std::vector<Ref<Transform>> _watched;
    bool _allWatched = false;
    bool _laidOut = false;  // a pass ran since the plans were made
    std::vector<Vector2> _laidCanvasSizes;
    std::vector<Vector2> _canvasSizes;
    std::vector<int> _raised;
    double _layoutSeconds = 0.0;
    std::deque<InputEvent> _queue;
    std::map<int, PointerState> _pointers;
    Ref<Selectable> _selected;
    bool _warnedNoEventSystem = false;
    mutable Ref<EventSystem> _eventSystem;  // the current one, while _eventSystemKnown
    mutable bool _eventSystemKnown = false;
    mutable bool _eventSystemNone = false;  // known: there is none
};

}  // namespace engine::ui
