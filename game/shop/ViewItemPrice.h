#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace ShopGame {

// One price label of a shop item: gems, advertisements watched, or the level that awards it.
class ViewItemPrice : public engine::Component {
public:
    void SetText(const std::string& text);
    // The label's current text ("" without a label).
    std::string Text() const;

    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::ui::Text> _text;
};

}  // namespace ShopGame
