#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The screen shown while a level loads: a bar and a caption with the percentage.
class LoadingScreen : public engine::Component {
public:
    engine::ui::Slider* LoadBar() const { return _loadBar.Get(); }
    engine::ui::Text* LoadText() const { return _loadText.Get(); }

    void SetProgress(float progress, const std::string& text);
    float ShownProgress() const { return _loadBar ? _loadBar->value() : 0.0f; }
    std::string ShownText() const { return _loadText ? _loadText->text() : std::string(); }

    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::ui::Slider> _loadBar;
    engine::Ref<engine::ui::Text> _loadText;
};
