/*
 * Edits one line of text, held as UTF-8 but checked and counted in code points. Typed characters
 * and assigned text both pass Validate one at a time, each judged against what was accepted before
 * it. Focus starts with ActivateInputField and ends with DeactivateInputField; typed text and keys
 * are ignored outside that span. After a text change the label is updated first and listeners are
 * told second, so they see a matching display.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(engine::ui::InputField)

namespace engine::ui {

namespace {

// Malformed bytes become U+FFFD so one bad byte never swallows the rest of the input.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        auto byte = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        char32_t c = byte;
        // The lead byte tells how many continuation bytes follow and gives the top bits. For C3
        // A9, one byte follows and c starts at 3; adding the low six bits of A9 gives U+00E9.
        if (byte >= 0x80) {
            if ((byte & 0xE0) == 0xC0) {
                extra = 1;
                c = byte & 0x1F;
            } else if ((byte & 0xF0) == 0xE0) {
                extra = 2;
                c = byte & 0x0F;
            } else if ((byte & 0xF8) == 0xF0) {
                extra = 3;
                c = byte & 0x07;
            } else {
                out.push_back(U'\uFFFD');
                ++i;
                continue;
            }
        }
        // A sequence cut off by the end of the input fails here, and the loop then reads nothing
        // past the end.
        bool ok = i + extra < s.size();
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(s[i + k]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so the bytes after it are decoded on their own.
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    // The size of the code point picks one to four bytes; U+20AC takes three: E2 82 AC.
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsUpper(char32_t c) {
    return c >= U'A' && c <= U'Z';
}
bool IsLower(char32_t c) {
    return c >= U'a' && c <= U'z';
}
// Only ASCII letters count, so the types that ask for letters refuse accented ones.
bool IsLetter(char32_t c) {
    return IsUpper(c) || IsLower(c);
}
char32_t ToUpper(char32_t c) {
    return IsLower(c) ? c - U'a' + U'A' : c;
}
char32_t ToLower(char32_t c) {
    return IsUpper(c) ? c - U'A' + U'a' : c;
}
bool Contains(const std::u32string& s, char32_t c) {
    return s.find(c) != std::u32string::npos;
}

// The at sign and the dot are left out because Validate has rules of its own for them.
constexpr std::u32string_view EmailSpecials = U"!#$%&'*+-/=?^_`{|}~";

}  // namespace

// Decides whether c may be appended to the already accepted text. Returns the character to add,
// perhaps with its case changed, or 0 to refuse it.
char32_t InputField::Validate(const std::u32string& current, char32_t c) const {
    // One line only: no line breaks or other control characters, whatever the type.
    if (c < 0x20 || c == 0x7F) return 0;
    char32_t previous = current.empty() ? U' ' : current.back();
    switch (_contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return c;
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return c;
            // A minus can only come first, and a decimal number takes one point: "1.2.3" is
            // filtered to "1.23".
            if (c == U'-' && current.empty()) return c;
            if (c == U'.' && _contentType == ContentType::DecimalNumber && !Contains(current, U'.'))
                return c;
            return 0;
        case ContentType::Pin:
            return IsDigit(c) ? c : 0;
        case ContentType::Alphanumeric:
            return IsLetter(c) || IsDigit(c) ? c : 0;
        case ContentType::Name:
            // Words start with a capital and go on in lower case, but a letter after an apostrophe
            // keeps its case: "o'BRIEN" becomes "O'Brien".
            if (IsLetter(c)) {
                if (current.empty() || previous == U' ') return ToUpper(c);
                if (previous != U'\'') return ToLower(c);
                return c;
            }
            if (c == U'\'')
                return !Contains(current, U'\'') && (current.empty() || previous != U' ') ? c : 0;
            // No leading or doubled spaces, and none right after an apostrophe.
            if (c == U' ') return !current.empty() && previous != U' ' && previous != U'\'' ? c : 0;
            return 0;
        case ContentType::EmailAddress:
            if (IsLetter(c) || IsDigit(c)) return c;
            if (c == U'@') return Contains(current, U'@') ? 0 : c;
            if (EmailSpecials.find(c) != std::u32string_view::npos) return c;
            if (c == U'.') return previous == U'.' ? 0 : c;
            return 0;
    }
    return 0;
}

std::u32string InputField::Filter(std::u32string_view input) const {
    std::u32string result;
    for (char32_t c : input) {
        // The limit counts accepted characters, not bytes, and 0 means no limit. Refused
        // characters do not use it up.
        if (_characterLimit > 0 && result.size() >= static_cast<std::size_t>(_characterLimit))
            break;
        if (char32_t accepted = Validate(result, c)) result.push_back(accepted);
    }
    return result;
}

void InputField::Assign(std::string_view text, bool notify) {
    std::string next = EncodeUtf8(Filter(DecodeUtf8(text)));
    // Compared after filtering, so input that differs only in refused characters fires no event.
    if (next == _text) return;
    _text = std::move(next);
    UpdateLabel();
    if (notify) _onValueChanged.Invoke(_text);
}

void InputField::SetContentType(ContentType type) {
    // The present text is kept as it is; the new type governs characters checked from now on.
    _contentType = type;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = std::max(0, limit);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateLabel();
}

void InputField::ActivateInputField() {
    if (_focused || !MayUse()) return;
    // Set before Select, so that a call coming back through OnSelect returns at once and the
    // starting text is stored once.
    _focused = true;
    _textAtFocus = _text;
    if (!IsSelected()) Select();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a listener that deactivates the field again does not fire it
    // twice.
    _focused = false;
    _onEndEdit.Invoke(_text);
}

void InputField::ProcessText(std::string_view utf8) {
    if (!_focused) return;
    std::u32string current = DecodeUtf8(_text);
    // Each accepted character is its own change: typing "ab" in one go notifies twice.
    for (char32_t c : DecodeUtf8(utf8)) {
        if (_characterLimit > 0 && current.size() >= static_cast<std::size_t>(_characterLimit))
            break;
        char32_t accepted = Validate(current, c);
        if (!accepted) continue;
        current.push_back(accepted);
        _text = EncodeUtf8(current);
        UpdateLabel();
        _onValueChanged.Invoke(_text);
        // A listener may have ended the editing or replaced the text.
        if (!_focused) return;
        current = DecodeUtf8(_text);
    }
}

void InputField::ProcessKey(Key key) {
    if (!_focused) return;
    switch (key) {
        case Key::Backspace: {
            std::u32string current = DecodeUtf8(_text);
            if (current.empty()) return;
            // Removes a whole code point, so a two-byte letter goes with one press.
            current.pop_back();
            _text = EncodeUtf8(current);
            UpdateLabel();
            _onValueChanged.Invoke(_text);
            return;
        }
        case Key::Return:
            DeactivateInputField();
            return;
        case Key::Escape:
            // Back to the text the editing began with; no filtering, it was accepted then.
            if (_text != _textAtFocus) {
                _text = _textAtFocus;
                UpdateLabel();
                _onValueChanged.Invoke(_text);
            }
            // Runs after the text is restored, so the end-edit event carries the old text.
            DeactivateInputField();
            return;
    }
}

std::string InputField::DisplayText() const {
    if (_contentType != ContentType::Password && _contentType != ContentType::Pin) return _text;
    // One star per code point, not per byte, so a two-byte letter shows as one star.
    return std::string(DecodeUtf8(_text).size(), '*');
}

void InputField::UpdateLabel() {
    if (Text* label = _textComponent.Get()) label->SetText(DisplayText());
    // The placeholder shows only while the text is empty, focused or not.
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // Pressing an input that Return had closed opens it again while it stays selected.
    if (MayUse()) ActivateInputField();
}

void InputField::OnSelect() {
    ActivateInputField();
}
void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnEnable() {
    // Loading fills in the text without touching the label, so the label catches up here.
    UpdateLabel();
}

void InputField::OnDisable() {
    // Disabling during editing ends it normally, and listeners get the end-edit event with the
    // current text.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Reflect(Reflector& r) {
    // Focus and the text remembered for Escape are not saved; they belong to one editing session.
    Selectable::Reflect(r);
    r.Field("_textComponent", _textComponent);
    r.Field("_placeholder", _placeholder);
    r.Field("_text", _text);
    r.Field("_contentType", _contentType);
    r.Field("_characterLimit", _characterLimit);
    r.Field("_onValueChanged", _onValueChanged);
    r.Field("_onEndEdit", _onEndEdit);
}

}  // namespace engine::ui
