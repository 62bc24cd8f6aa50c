#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

// The panel that announces an item won with a level.
class WinViewPanel : public engine::Component {
public:
    void ChangeText(const std::string& text);
    std::string Text() const;

    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::ui::Text> _text;
};
