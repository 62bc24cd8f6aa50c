#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LevelBarUI {

// One marker of the level bar: a done tick, a yellow background and the level's number.
class LevelModule : public engine::Component {
public:
    void EnableDoneImage(bool enable);
    void EnableYellowBackImage(bool enable);
    void EnableModuleText(bool enable);
    void ChangeModuleText(const std::string& text);

    // The three looks of a marker.
    void ShowPassed();
    void ShowCurrent();
    void ShowAhead();

    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::ui::Image> _doneImage;
    engine::Ref<engine::ui::Image> _yellowBack;
    engine::Ref<engine::ui::Text> _levelText;
};

}  // namespace LevelBarUI
