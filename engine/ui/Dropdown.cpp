/*
 * Holds the options and the chosen index, and builds the open list out of plain UI objects each
 * time it is shown. Show puts a blocker and then the list under the root canvas; a click on an
 * item sets the value and hides both again. Whether the list is open is told by the _list
 * reference alone. Changes to the options or the value go through RefreshShownValue to keep the
 * caption right.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(engine::ui::Dropdown)

namespace engine::ui {

namespace {

RectTransform* AddRect(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                       Vector2 position, Vector2 sizeDelta) {
    auto* rect = object.AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(position);
    return rect;
}

void Close(Engine& engine, Ref<GameObject>& ref) {
    GameObject* object = ref.Get();
    // Cleared before the object goes, so IsExpanded turns false at once and a second Close finds
    // nothing to do.
    ref.Reset();
    if (!object || object->IsDestroyRequested()) return;
    // Hidden at once, so the pointer cannot reach it before it is gone at the frame's end.
    object->SetActive(false);
    engine.Destroy(*object);
}

}  // namespace

void Dropdown::OptionData::Reflect(Reflector& r) {
    r.Field("label", Label);
    r.Field("sprite", Sprite);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    _options = std::move(options);
    if (_options.empty()) _value = 0;
    // The inner max keeps the upper bound at 0 for an empty list. A value of 4 with three new
    // options becomes 2, without notifying.
    _value = std::clamp(_value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& labels) {
    for (const std::string& label : labels) _options.push_back({label, ""});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    if (_options.empty()) return;
    // Clamped before the comparison: asking for 9 with three options while 2 is chosen changes
    // nothing and fires no event.
    int next = std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    if (next == _value) return;
    _value = next;
    RefreshShownValue();
    if (notify) _onValueChanged.Invoke(_value);
}

void Dropdown::SetCaptionText(Text* caption) {
    _captionText = caption;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = _captionText.Get();
    if (!caption) return;
    // A loaded value is not clamped, so it is checked before indexing; out of range shows an empty
    // caption.
    bool valid = _value >= 0 && _value < static_cast<int>(_options.size());
    caption->SetText(valid ? _options[static_cast<std::size_t>(_value)].Label : std::string());
}

void Dropdown::Show() {
    if (IsExpanded() || !MayUse()) return;
    Canvas* root = Canvas::RootCanvasOf(gameObject());
    auto* own = GetComponent<RectTransform>();
    if (!root || !own) {
        Debug::LogWarning(
            "Dropdown '{}' cannot open its list: it needs a RectTransform inside a Canvas",
            transform().Path());
        return;
    }
    Rect area = own->GetWorldRect();
    Transform& top = root->transform();
    Engine& e = engine();

    // Created before the list, so that the list comes after it among the canvas's children.
    GameObject* blocker = e.CreateGameObject(BlockerName, &top);
    AddRect(*blocker, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Fully transparent, yet a raycast target by default, so it takes clicks without being seen.
    blocker->AddComponent<Image>()->SetColor({0, 0, 0, 0});
    blocker->AddComponent<Button>()->onClick().AddListener(*this, [this] { Hide(); });
    _blocker = blocker;

    // Below the drop-down, or above it when there is no room below.
    float itemHeight = area.height;
    float listHeight = itemHeight * static_cast<float>(_options.size());
    // With the lower edge at 100, a height of 30 and four options, the list needs 120 and would
    // end at -20, so it opens above.
    bool below = area.yMin() - listHeight >= 0;
    GameObject* list = e.CreateGameObject(ListName, &top);
    // The pivot is the list's top edge when it hangs from the lower side, and its bottom edge when
    // it stands on the upper side.
    AddRect(*list, {0, 0}, {0, 0}, {0, below ? 1.0f : 0.0f},
            {area.xMin(), below ? area.yMin() : area.yMax()}, {area.width, listHeight});
    list->AddComponent<Image>();
    _list = list;

    for (std::size_t i = 0; i < _options.size(); ++i) {
        GameObject* item = e.CreateGameObject("Item" + std::to_string(i), &list->transform());
        // Anchored along the list's top edge at full width; each item sits one height lower, so
        // with height 30 item 2 is at -60.
        AddRect(*item, {0, 1}, {1, 1}, {0.5f, 1}, {0, -itemHeight * static_cast<float>(i)},
                {0, itemHeight});
        auto* background = item->AddComponent<Image>();
        background->SetSprite(_options[i].Sprite);
        // Captured by value, so each button keeps its own index.
        int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick().AddListener(*this, [this, index] {
            // Value listeners run before Hide and so still find the list expanded.
            SetValue(index);
            Hide();
        });
        GameObject* label = e.CreateGameObject("Label", &item->transform());
        AddRect(*label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        label->AddComponent<Text>()->SetText(_options[i].Label);
    }
}

void Dropdown::Hide() {
    Close(engine(), _list);
    Close(engine(), _blocker);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (MayUse()) Show();
}

void Dropdown::OnEnable() {
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The list hangs under the root canvas, not under this object, so it would stay open if it
    // were not closed here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("_captionText", _captionText);
    r.Field("_options", _options);
    r.Field("_value", _value);
    r.Field("_onValueChanged", _onValueChanged);
}

}  // namespace engine::ui
