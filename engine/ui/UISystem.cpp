/*
 * Runs the UI each frame: places rectangles, then turns queued input into calls on handler
 * components. The public input methods only append to _queue; PreUpdate runs LayoutAll first and
 * then drains the queue through Process, so hit tests follow the layout. Down, move and up events
 * all reach MovePointer, which raycasts, updates hover and feeds a held press to the drag logic.
 * State for one pointer lives in _pointers from its first down or move until its up. The list of
 * canvases is shared by layout, drawing order and raycasts, and a change to it makes LayoutAll
 * plan again.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {

// Visits a parent before its children and siblings in index order, which is the drawing order:
// what is visited later lies on top.
template <class Visit>
void DepthFirst(GameObject& object, Visit& visit) {
    // Returning here drops the whole subtree, so visitors never see an object below an inactive or
    // dying one.
    if (!object.activeInHierarchy() || object.IsDestroyRequested()) return;
    visit(object);
    // Index loop: a visit may not add children, but a layout pass must never trip over it.
    for (std::size_t i = 0; i < object.children().size(); ++i)
        DepthFirst(*object.children()[i], visit);
}

// Finds the nearest ancestor the two share, counting the objects themselves: for a parent and its
// own child it is the parent. Null when either is null or the two stand in different trees.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

UISystem::UISystem(Engine& engine) : _engine(engine) {
    // Canvases enabled before the system existed could not tell it; from now on they do.
    for (Canvas* canvas : _engine.FindObjectsOfType<Canvas>())
        if (canvas->isActiveAndEnabled()) AddCanvas(*canvas);
}

UISystem::~UISystem() {
    // Transforms that outlive the system must not raise flags it no longer has.
    UnwatchPlanned();
}

UISystem& UISystem::Of(Engine& engine) {
    if (auto* system = engine.GetSystem<UISystem>()) return *system;
    return engine.AddSystem(std::make_unique<UISystem>(engine));
}

void UISystem::SetScreenSize(Vector2 pixels) {
    // The comparison is written negated so that NaN, which fails every comparison, is refused as
    // well; isfinite catches infinities. A refused size leaves the previous one in force.
    if (!(pixels.x > 0 && pixels.y > 0) || !std::isfinite(pixels.x + pixels.y)) {
        Debug::LogWarning("UI screen size {}x{} ignored: expected two sizes above 0", pixels.x,
                          pixels.y);
        return;
    }
    _screenSize = pixels;
}

// Nothing is delivered from here: the event waits for PreUpdate, so callers may queue input at any
// point of the frame.
void UISystem::PointerDown(int pointerId, Vector2 screenPosition) {
    _queue.push_back({InputEvent::Kind::Down, pointerId, screenPosition});
}
void UISystem::PointerMove(int pointerId, Vector2 screenPosition) {
    _queue.push_back({InputEvent::Kind::Move, pointerId, screenPosition});
}
void UISystem::PointerUp(int pointerId, Vector2 screenPosition) {
    _queue.push_back({InputEvent::Kind::Up, pointerId, screenPosition});
}
void UISystem::TypeText(std::string utf8) {
    InputEvent event{InputEvent::Kind::Text};
    event.text = std::move(utf8);
    _queue.push_back(std::move(event));
}
void UISystem::PressKey(InputField::Key key) {
    InputEvent event{InputEvent::Kind::Key};
    event.key = key;
    _queue.push_back(event);
}
// Queues a marker at which PreUpdate stops. Down, marker, Move, marker, Up is therefore delivered
// over three frames.
void UISystem::EndInputFrame() {
    _queue.push_back({InputEvent::Kind::EndFrame});
}

void UISystem::AddCanvas(Canvas& canvas) {
    // Adding a canvas twice must not list it twice, or it would be drawn, hit and laid out twice.
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.push_back(&canvas);
    _planned = false;
}

// The list and the plans hold raw pointers, so a canvas has to be removed before it dies. Clearing
// _planned makes LayoutAll rebuild the plans before it touches their canvas pointers again.
void UISystem::RemoveCanvas(Canvas& canvas) {
    std::erase(_canvases, &canvas);
    _planned = false;
}

namespace {

// Where an object stands in the order of the loaded scenes (those that survive loads
// last), depth first: the order a search of the scenes meets it in.
std::vector<int> SceneOrder(Engine& engine, const GameObject& object) {
    // Sibling indices are gathered from the object up to its root, then the scene's index, and
    // reversed to read from the scene down. Child 1 of root 2 in scene 0 gives {0, 2, 1}: compared
    // element by element it comes after {0, 2}, its parent, and before {0, 3}, the next root.
    std::vector<int> key;
    for (const GameObject* go = &object; go; go = go->parent())
        key.push_back(go->GetSiblingIndex());
    const auto& scenes = engine.scenes().loadedScenes();
    // An object whose scene is not among the loaded ones keeps this index, one past the last, and
    // so sorts behind all of them.
    int sceneIndex = static_cast<int>(scenes.size());
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].get() == object.scene()) sceneIndex = static_cast<int>(i);
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

std::vector<Canvas*> UISystem::RootCanvases() const {
    std::vector<Canvas*> result;
    // Nested canvases are left out here because the walk from their root canvas passes through
    // them anyway.
    for (Canvas* canvas : _canvases)
        if (canvas->isActiveAndEnabled() && !canvas->IsDestroyRequested() &&
            !canvas->gameObject().IsDestroyRequested() && canvas->isRootCanvas())
            result.push_back(canvas);
    if (result.size() < 2) return result;
    // Keys are made once for each canvas before sorting, so comparisons do not climb the hierarchy
    // again.
    std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
    for (Canvas* canvas : result)
        keyed.emplace_back(canvas, SceneOrder(_engine, canvas->gameObject()));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->sortOrder() != b.first->sortOrder())
            return a.first->sortOrder() < b.first->sortOrder();
        return a.second < b.second;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) result[i] = keyed[i].first;
    return result;
}

std::vector<Graphic*> UISystem::DrawList() const {
    std::vector<Graphic*> result;
    auto visit = [&](GameObject& object) {
        // Only this object's graphics are skipped when it has no rectangle; DepthFirst still goes
        // on to its children.
        if (!object.GetComponent<RectTransform>()) return;
        for (Graphic* graphic : object.GetComponents<Graphic>())
            if (graphic->isActiveAndEnabled() && !graphic->IsDestroyRequested())
                result.push_back(graphic);
    };
    for (Canvas* canvas : RootCanvases()) DepthFirst(canvas->gameObject(), visit);
    return result;
}

// Collects hits in drawing order and reverses them at the end, so a child comes ahead of the
// parent it is drawn over. An object is listed at most once, however many graphics it has.
std::vector<GameObject*> UISystem::RaycastAll(Vector2 screenPosition) const {
    std::vector<GameObject*> hits;
    auto visit = [&](GameObject& object) {
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect) return;
        // The components themselves, in their order: a pointer move asks every object, and
        // a list of its graphics would be made and dropped each time.
        for (const auto& component : object.components()) {
            Graphic* graphic = component->As<Graphic>();
            if (!graphic || !graphic->isActiveAndEnabled() || graphic->IsDestroyRequested() ||
                !graphic->raycastTarget())
                continue;
            // The rectangle, mask and group tests depend on the object and not on the graphic, so
            // the first usable graphic settles the answer and the remaining components need no
            // look.
            if (!rect->ContainsScreenPoint(screenPosition)) return;
            if (!RectMask::Shows(object, screenPosition)) return;
            if (!CanvasGroup::EffectOn(object).blocksRaycasts) return;
            hits.push_back(&object);
            return;
        }
    };
    for (Canvas* canvas : RootCanvases()) DepthFirst(canvas->gameObject(), visit);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* UISystem::Raycast(Vector2 screenPosition) const {
    std::vector<GameObject*> hits = RaycastAll(screenPosition);
    return hits.empty() ? nullptr : hits.front();
}

// Keeps the search result, including the result that there is none, until EventSystemsChanged. A
// remembered system that has died, been disabled or is being destroyed is not returned: the search
// runs again.
EventSystem* UISystem::eventSystem() const {
    if (_eventSystemKnown) {
        EventSystem* known = _eventSystem.Get();
        // A null reference has two meanings: with _eventSystemNone set the last search found
        // nothing, without it the system found then is gone and another must be looked for.
        if (!known && _eventSystemNone) return nullptr;
        if (known && known->isActiveAndEnabled() && !known->IsDestroyRequested()) return known;
    }
    // Searching the scenes costs a walk of every object: done once per change.
    _eventSystem = {};
    _eventSystemKnown = true;
    _eventSystemNone = false;
    for (EventSystem* system : _engine.FindObjectsOfType<EventSystem>()) {
        if (system->isActiveAndEnabled() && !system->IsDestroyRequested()) {
            _eventSystem = Ref<EventSystem>(*system);
            return system;
        }
    }
    _eventSystemNone = true;
    return nullptr;
}

// The result points into the map's entry. It stays valid while other pointers come and go, but not
// past this pointer's own up, which erases the entry.
const PointerEventData* UISystem::pointer(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second.data;
}

void UISystem::SetSelected(Selectable* selectable) {
    Selectable* previous = _selected.Get();
    if (previous == selectable) return;
    // Stored before the callbacks, so OnDeselect already sees the new selection. If OnDeselect
    // selects something else, the check below keeps the outdated widget from being told it was
    // selected.
    _selected = selectable;
    if (previous) previous->OnDeselect();
    if (selectable && _selected.Get() == selectable) selectable->OnSelect();
}

// Appends the rectangles below an object so that a parent's step always precedes its children's. A
// canvas with children A and C, where A has a child B, gives A (FromCanvas), B (parent 0), C
// (FromCanvas).
void UISystem::PlanChildren(const GameObject& object, int parent, std::vector<LayoutStep>& steps) {
    for (std::size_t i = 0; i < object.children().size(); ++i) {
        GameObject& child = *object.children()[i];
        if (!child.activeInHierarchy() || child.IsDestroyRequested()) continue;
        if (auto* rect = child.GetComponent<RectTransform>()) {
            steps.push_back({rect, parent});
            // The index of the step just added is taken before recursing, since the steps of
            // descendants will follow it.
            PlanChildren(child, static_cast<int>(steps.size()) - 1, steps);
        } else {
            // An object without a rectangle counts as a point at its origin.
            PlanChildren(child, LayoutStep::FromPoint, steps);
        }
    }
}

// The position in _watched is the slot each Transform was watched under, so the flags must be let
// go before the list is cleared. Transforms that have died are passed over.
void UISystem::UnwatchPlanned() {
    if (!_moved) return;
    for (std::size_t i = 0; i < _watched.size(); ++i)
        if (Transform* transform = _watched[i].Get())
            _moved->Unwatch(*transform, static_cast<int>(i));
    _watched.clear();
    _moved.reset();
}

void UISystem::PlanLayout() {
    // Has to come first: it needs the old _watched list and the old flag set, both replaced below.
    UnwatchPlanned();
    _plans.clear();
    // The order of canvases does not matter here, because a step refers only to its own canvas or
    // to steps of the same plan.
    for (Canvas* canvas : _canvases) {
        if (!canvas->isActiveAndEnabled() || canvas->IsDestroyRequested() ||
            canvas->gameObject().IsDestroyRequested() || !canvas->isRootCanvas())
            continue;
        LayoutPlan& plan = _plans.emplace_back();
        plan.canvas = canvas;
        PlanChildren(canvas->gameObject(), LayoutStep::FromCanvas, plan.steps);
    }
    _planned = true;
    // Steps hold raw rectangle pointers, so LayoutAll uses the plans only while the engine's
    // version still equals this one.
    _plannedVersion = _engine.hierarchyVersion();
    _moved = std::make_unique<TransformFlags>();
    _allWatched = true;
    for (const LayoutPlan& plan : _plans) {
        for (const LayoutStep& step : plan.steps) {
            // Slots run on across the plans: with 3 steps in the first and 2 in the second, the
            // second uses slots 3 and 4.
            const int slot = static_cast<int>(_watched.size());
            _watched.emplace_back(&step.rect->transform());
            // One Transform that cannot be watched is enough to rule out skipping passes until the
            // next plan, as its moves would go unnoticed.
            if (!_moved->Watch(step.rect->transform(), slot)) _allWatched = false;
        }
    }
    // New plans have no results to reuse, so the next LayoutAll must make a full pass.
    _laidOut = false;
}

bool UISystem::RectanglesAsLaidOut() const {
    // A step without a recorded version counts as changed.
    for (const LayoutPlan& plan : _plans)
        for (std::size_t i = 0; i < plan.steps.size(); ++i)
            if (i >= plan.laidVersions.size() ||
                plan.steps[i].rect->version() != plan.laidVersions[i])
                return false;
    return true;
}

void UISystem::LayoutAll() {
    const auto start = std::chrono::steady_clock::now();
    // Laying out moves Transforms only, never the shape of a tree: the plan holds for the
    // whole pass.
    if (!_planned || _plannedVersion != _engine.hierarchyVersion()) PlanLayout();
    // Measured on every call and kept in the order of _plans: a canvas that changed size raises no
    // Transform flag, so only comparing with the last pass's sizes reveals it.
    _canvasSizes.clear();
    for (const LayoutPlan& plan : _plans) _canvasSizes.push_back(plan.canvas->SizeOn(*this));
    // Nothing a rectangle is laid out from changed since the last pass (its own values,
    // its Transform, its parent's rectangle, the canvas): every rectangle is where it was.
    _moved->TakeRaised(_raised);
    // One raised flag forces the full pass, but the loop goes on to lower the others too.
    bool moved = false;
    for (int slot : _raised) {
        if (!_moved->Raised(slot)) continue;
        _moved->Lower(slot);
        moved = true;
    }
    if (_laidOut && _allWatched && !moved && _canvasSizes == _laidCanvasSizes &&
        RectanglesAsLaidOut()) {
        _layoutSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return;
    }
    for (std::size_t p = 0; p < _plans.size(); ++p) {
        const LayoutPlan& plan = _plans[p];
        const Vector2 canvasSize = _canvasSizes[p];
        _stepSizes.resize(plan.steps.size());
        _stepPivots.resize(plan.steps.size());
        for (std::size_t i = 0; i < plan.steps.size(); ++i) {
            const LayoutStep& step = plan.steps[i];
            // These defaults are what FromPoint uses: no size, pivot in the middle. A canvas
            // replaces only the size.
            Vector2 parentSize{0, 0};
            Vector2 parentPivot{0.5f, 0.5f};
            if (step.parent == LayoutStep::FromCanvas) {
                parentSize = canvasSize;
            } else if (step.parent >= 0) {
                // Already filled in by this pass, because a parent's step comes before its
                // children's.
                parentSize = _stepSizes[step.parent];
                parentPivot = _stepPivots[step.parent];
            }
            // Most rectangles are where the last pass left them, which LayOut tells at once.
            _stepSizes[i] = step.rect->LayOut(parentSize, parentPivot);
            _stepPivots[i] = step.rect->pivot();
        }
    }
    // The pass's own moves of Transforms are laid out already.
    _moved->TakeRaised(_raised);
    // Left raised, these flags would make the next call believe something had moved, and a still
    // UI would be laid out every frame.
    for (int slot : _raised) _moved->Lower(slot);
    _laidOut = true;
    for (LayoutPlan& plan : _plans) {
        // Versions are read after the whole pass, so they describe the state it left behind.
        plan.laidVersions.resize(plan.steps.size());
        for (std::size_t i = 0; i < plan.steps.size(); ++i)
            plan.laidVersions[i] = plan.steps[i].rect->version();
    }
    _laidCanvasSizes = _canvasSizes;
    _layoutSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void UISystem::PreUpdate() {
    LayoutAll();
    while (!_queue.empty()) {
        // The event is taken off the queue before it is handled, so handlers may queue more input.
        // That input is delivered in this same call unless an EndFrame marker stands before it.
        InputEvent event = std::move(_queue.front());
        _queue.pop_front();
        // Checked before the EventSystem, so markers still space out frames while input is being
        // dropped.
        if (event.kind == InputEvent::Kind::EndFrame) break;
        if (!eventSystem()) {
            if (!_warnedNoEventSystem)
                Debug::LogWarning(
                    "UI input dropped: there is no active EventSystem in the loaded scenes");
            // Warns once for a run of dropped events; the next delivered event arms the warning
            // again.
            _warnedNoEventSystem = true;
            continue;
        }
        _warnedNoEventSystem = false;
        Process(event);
    }
}

// Text and keys go to the selected widget only when it is an InputField, and are otherwise
// ignored.
void UISystem::Process(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::Down:
            HandleDown(event.pointerId, event.position);
            break;
        case InputEvent::Kind::Move: {
            // Creates the state of a pointer not seen before, which lets a mouse hover without
            // ever pressing.
            PointerState& pointer = _pointers[event.pointerId];
            pointer.data.PointerId = event.pointerId;
            MovePointer(pointer, event.position);
            break;
        }
        case InputEvent::Kind::Up:
            HandleUp(event.pointerId, event.position);
            break;
        case InputEvent::Kind::Text:
            if (auto* input = dynamic_cast<InputField*>(selected())) input->ProcessText(event.text);
            break;
        case InputEvent::Kind::Key:
            if (auto* input = dynamic_cast<InputField*>(selected())) input->ProcessKey(event.key);
            break;
        case InputEvent::Kind::EndFrame:
            break;
    }
}

void UISystem::HandleDown(int pointerId, Vector2 position) {
    // A second press of a pointer that never came up: end the first one there.
    if (auto it = _pointers.find(pointerId); it != _pointers.end() && it->second.pressed)
        HandleUp(pointerId, it->second.data.Position);

    // When the block above ended an old press, HandleUp erased its entry and this makes a fresh
    // one.
    PointerState& pointer = _pointers[pointerId];
    PointerEventData& data = pointer.data;
    data.PointerId = pointerId;
    // Runs while pressed is still false, so arriving at the press position sets the hit and hover
    // but cannot start a drag.
    MovePointer(pointer, position);
    data.Delta = {0, 0};
    data.PressPosition = position;
    data.EligibleForClick = true;
    data.Dragging = false;
    // Reset before the down handlers run, so that one of them may clear it for this press.
    data.UseDragThreshold = true;
    pointer.pressed = true;

    GameObject* hit = data.PointerCurrentRaycast.Get();
    data.RawPointerPress = hit;
    // The keyboard stays with the selected widget only when the press lands on it.
    if (Selectable* current = selected()) {
        // Looks up the chain from the hit, so pressing a label inside the selected widget keeps
        // the selection. This happens before the down handlers, so a selection they make is not
        // undone.
        GameObject* pressedSelectable = ExecuteEvents::GetEventHandler<Selectable>(hit);
        if (pressedSelectable != &current->gameObject()) SetSelected(nullptr);
    }

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not downs still becomes the press object, without which
    // HandleUp would not click it.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    data.PointerPress = press;
    // Fixed at the press: the drag stays with this object even when the pointer leaves it.
    data.PointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void UISystem::MovePointer(PointerState& pointer, Vector2 position) {
    PointerEventData& data = pointer.data;
    // Must be worked out before Position is overwritten: from (100, 200) to (103, 196) it is (3,
    // -4).
    data.Delta = position - data.Position;
    data.Position = position;
    GameObject* hit = Raycast(position);
    data.PointerCurrentRaycast = hit;
    UpdateHover(pointer, hit);
    if (pointer.pressed) ProcessDrag(pointer);
}

// Scales the threshold by the root canvas of the pressed object: 10 at a scale factor of 2 is 20
// screen pixels. With no pressed object the lowest root canvas gives the scale, and with no canvas
// it is 1.
float UISystem::DragThresholdPixels(const PointerState& pointer) const {
    EventSystem* system = eventSystem();
    float threshold = system ? system->pixelDragThreshold() : 10.0f;
    float scale = 1;
    if (GameObject* pressed = pointer.data.RawPointerPress.Get()) {
        if (Canvas* canvas = Canvas::RootCanvasOf(*pressed)) scale = canvas->scaleFactor();
    } else if (auto canvases = RootCanvases(); !canvases.empty()) {
        scale = canvases.front()->scaleFactor();
    }
    return threshold * scale;
}

void UISystem::ProcessDrag(PointerState& pointer) {
    PointerEventData& data = pointer.data;
    // An event that does not move the pointer neither starts nor continues a drag, even when the
    // threshold is switched off.
    if (data.Delta == Vector2(0, 0)) return;
    float threshold = DragThresholdPixels(pointer);
    Vector2 travel = data.Position - data.PressPosition;
    // Compares squares to avoid a root, and counts the exact distance as past: travel (12, 16)
    // gives 400, which meets a threshold of 20. Travel is measured from the press position, but
    // coming back does not make the press eligible for a click again.
    bool pastThreshold = glm::dot(travel, travel) >= threshold * threshold;
    // Moving a press that far makes it a drag for every purpose: it will not click.
    if (pastThreshold) data.EligibleForClick = false;

    GameObject* drag = data.PointerDrag.Get();
    if (!drag) return;
    if (!data.Dragging && (pastThreshold || !data.UseDragThreshold)) {
        // The move that begins a drag also falls through to OnDrag below, so a handler gets both
        // calls for it.
        data.Dragging = true;
        ExecuteEvents::Execute<IBeginDragHandler>(
            drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    if (!data.Dragging) return;
    // A press that another object drags (a button in a scrolling list) is let go.
    if (GameObject* press = data.PointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // Needed for drags that ignore the threshold, which can get here while the press could
        // still click. Resetting PointerPress then keeps HandleUp from sending this object a
        // second up.
        data.EligibleForClick = false;
        data.PointerPress.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void UISystem::HandleUp(int pointerId, Vector2 position) {
    auto it = _pointers.find(pointerId);
    // An up without an earlier down or move has nothing to end.
    if (it == _pointers.end()) return;
    PointerState& pointer = it->second;
    PointerEventData& data = pointer.data;
    // Brings hit, hover and drag to the release point first, since the click test below relies on
    // the current hit.
    if (position != data.Position) MovePointer(pointer, position);

    if (pointer.pressed) {
        pointer.pressed = false;
        GameObject* press = data.PointerPress.Get();
        GameObject* hit = data.PointerCurrentRaycast.Get();
        // Handlers run in the order up, click, end-drag, and the press fields are reset only
        // afterwards so that they can still read them.
        ExecuteEvents::Execute<IPointerUpHandler>(
            press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // Released over a child label, a button is still found as the click handler and matches
        // the press; released over another widget, it does not match.
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        if (press && press == clickHandler && data.EligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(
                press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        if (data.Dragging)
            ExecuteEvents::Execute<IEndDragHandler>(data.PointerDrag.Get(),
                                                    [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.EligibleForClick = false;
    data.Dragging = false;
    data.PointerPress.Reset();
    data.RawPointerPress.Reset();
    data.PointerDrag.Reset();
    // A lifted finger is over nothing.
    UpdateHover(pointer, nullptr);
    // Comes last because pointer and data refer into this entry. A mouse gets a new entry, and
    // enters what it is over again, with its next move.
    _pointers.erase(pointerId);
}

// Sends exits from the old target upwards, then enters from the new one upwards, stopping at their
// nearest shared ancestor. Between two buttons of one panel, the first gets an exit and the second
// an enter, while the panel hears nothing.
void UISystem::UpdateHover(PointerState& pointer, GameObject* target) {
    PointerEventData& data = pointer.data;
    GameObject* current = data.PointerEnter.Get();
    auto exit = [&](GameObject* object) {
        ExecuteEvents::Execute<IPointerExitHandler>(
            object, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    };
    // Also reached when the hovered object was destroyed: its parents can no longer be found
    // through it, so the recorded list is used to exit those still alive.
    if (!target || !current) {
        std::vector<Ref<GameObject>> hovered = std::move(pointer.hovered);
        pointer.hovered.clear();
        for (auto& ref : hovered)
            if (GameObject* object = ref.Get()) exit(object);
        if (!target) {
            data.PointerEnter.Reset();
            return;
        }
    }
    if (current == target) return;
    // Without a current object there is no shared part, and the whole chain of the target is
    // entered.
    GameObject* common = current ? CommonRoot(current, target) : nullptr;
    if (current) {
        for (GameObject* object = current; object && object != common; object = object->parent()) {
            exit(object);
            std::erase_if(pointer.hovered,
                          [&](const Ref<GameObject>& r) { return r.Get() == object; });
        }
    }
    data.PointerEnter = target;
    // Does nothing when the pointer moved from a child to its own ancestor, as that ancestor is
    // the shared one and is already hovered.
    for (GameObject* object = target; object && object != common; object = object->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            object, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        pointer.hovered.emplace_back(object);
    }
}

}  // namespace engine::ui
