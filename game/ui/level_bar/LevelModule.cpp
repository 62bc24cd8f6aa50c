/*
 * Switches the parts of one level-bar marker on and off and sets its text. ShowPassed, ShowCurrent
 * and ShowAhead each set all three parts through the Enable methods, so a marker can go from one
 * look to another in any order. A part whose reference is empty is skipped and the others still
 * change.
 */
#include "game/ui/level_bar/LevelModule.h"

#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(LevelBarUI::LevelModule)

namespace LevelBarUI {

void LevelModule::Reflect(engine::Reflector& r) {
    r.Field("_doneImage", _doneImage);
    r.Field("_yellowBack", _yellowBack);
    r.Field("_levelText", _levelText);
}

void LevelModule::EnableDoneImage(bool enable) {
    if (auto* image = _doneImage.Get()) image->gameObject().SetActive(enable);
}

void LevelModule::EnableYellowBackImage(bool enable) {
    if (auto* image = _yellowBack.Get()) image->gameObject().SetActive(enable);
}

void LevelModule::EnableModuleText(bool enable) {
    if (auto* text = _levelText.Get()) text->gameObject().SetActive(enable);
}

void LevelModule::ChangeModuleText(const std::string& text) {
    if (auto* label = _levelText.Get()) label->SetText(text);
}

// The tick replaces the text here; the yellow back stays on, as for the current level.
void LevelModule::ShowPassed() {
    EnableModuleText(false);
    EnableYellowBackImage(true);
    EnableDoneImage(true);
}

void LevelModule::ShowCurrent() {
    EnableModuleText(true);
    EnableYellowBackImage(true);
    EnableDoneImage(false);
}

void LevelModule::ShowAhead() {
    EnableModuleText(true);
    EnableYellowBackImage(false);
    EnableDoneImage(false);
}

}  // namespace LevelBarUI
