#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// A choice among options. A click opens the option list on top of its canvas: the root
// canvas gets two last children, "DropdownBlocker" (a full-screen catcher: a click on it
// closes the list) and "DropdownList" with one button "Item<i>" per option, each with a
// "Label" text; a click on an item chooses it and closes the list. onValueChanged fires with
// the chosen index only when it changes.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string Label;
        std::string Sprite;
        void Reflect(Reflector& r);
    };

    static constexpr const char* ListName = "DropdownList";
    static constexpr const char* BlockerName = "DropdownBlocker";

    const std::vector<OptionData>& options() const { return _options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& labels);
    // Also puts the value back to 0, silently.
    void ClearOptions();

    // Set clamps into the options; nothing changes while there are none.
    int value() const { return _value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }

    Text* captionText() const { return _captionText.Get(); }
    void SetCaptionText(Text* caption);
    // Shows the chosen option's label in the caption.
    void RefreshShownValue();

    UIEvent<int>& onValueChanged() { return _onValueChanged; }

    void Show();
    void Hide();
    bool IsExpanded() const { return _list.IsAlive(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    void Set(int value, bool notify);

    Ref<Text> _captionText;
    std::vector<OptionData> _options;
    int _value = 0;
    UIEvent<int> _onValueChanged;

    Ref<GameObject> _list;
    Ref<GameObject> _blocker;
};

}  // namespace engine::ui
