/*
 * Passes text to and from the panel's label. Without a label, writes are ignored and reads give an
 * empty string.
 */
#include "game/ui/WinViewPanel.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(WinViewPanel)

void WinViewPanel::Reflect(engine::Reflector& r) {
    r.Field("_text", _text);
}

void WinViewPanel::ChangeText(const std::string& text) {
    if (auto* label = _text.Get()) label->SetText(text);
}

std::string WinViewPanel::Text() const {
    auto* label = _text.Get();
    return label ? label->text() : std::string();
}
