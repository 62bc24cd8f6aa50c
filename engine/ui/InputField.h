#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/data/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// A one-line text input. A press on it (while interactable) focuses it; typed text then goes
// to its end, character by character through the content type's rules:
//   Standard, Password      any character (Password shows '*' for each one);
//   IntegerNumber           digits, and '-' as the first character;
//   DecimalNumber           the same and one '.';
//   Alphanumeric            ASCII letters and digits;
//   Name                    letters, single spaces and one apostrophe, no leading space; the
//                           first letter of each word is made upper case, the others lower;
//   EmailAddress            letters, digits, one '@', no two '.' in a row, and
//                           !#$%&'*+-/=?^_`{|}~;
//   Pin                     digits only, shown as '*'.
// Apart from Standard and Password only ASCII is taken. characterLimit (0 = none) counts
// characters. onValueChanged fires for each change of the text; onEndEdit fires with the
// text when the input loses the focus: Return, a press elsewhere, deactivation, or Escape
// (which first puts back the text the editing began with).
class InputField : public Selectable {
public:
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };
    enum class Key { Backspace, Return, Escape };

    const std::string& text() const { return _text; }
    // Text from code goes through the same character rules as typed text.
    void SetText(std::string_view text) { Assign(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Assign(text, false); }

    ContentType contentType() const { return _contentType; }
    void SetContentType(ContentType type);
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);

    Text* textComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    UIEvent<std::string>& onValueChanged() { return _onValueChanged; }
    UIEvent<std::string>& onEndEdit() { return _onEndEdit; }

    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Keyboard input while focused (the UI system delivers it to the selected input).
    void ProcessText(std::string_view utf8);
    void ProcessKey(Key key);

    // What the label shows: the text, or one '*' per character when it is hidden.
    std::string DisplayText() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    void Assign(std::string_view text, bool notify);
    // The accepted (possibly case-changed) character, or 0 to refuse it.
    char32_t Validate(const std::u32string& current, char32_t c) const;
    std::u32string Filter(std::u32string_view input) const;
    void UpdateLabel();

    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    std::string _text;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    UIEvent<std::string> _onValueChanged;
    UIEvent<std::string> _onEndEdit;

    bool _focused = false;
    std::string _textAtFocus;
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::InputField::ContentType, "Standard", "IntegerNumber", "DecimalNumber",
                  "Alphanumeric", "Name", "EmailAddress", "Password", "Pin");
