#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// Builds the widgets of the stand-in services' screens (the ad overlay, the banner) in code:
// they belong to the services, not to any scene or template.
class OverlayLayout {
public:
    // A root canvas object drawn above the game's screens.
    static engine::GameObject* Canvas(engine::GameObject& object, int sortOrder);
    // A child with a rectangle of `size` whose centre is `centre` in fractions of the parent.
    static engine::GameObject* Element(engine::GameObject& parent, const std::string& name,
                                       engine::Vector2 centre, engine::Vector2 size);
    // A child covering the whole parent.
    static engine::GameObject* Stretched(engine::GameObject& parent, const std::string& name);
    static engine::ui::Image* Box(engine::GameObject& object, engine::Color color);
    static engine::ui::Text* Label(engine::GameObject& object, const std::string& text,
                                   int fontSize, engine::Color color);
    // A coloured button with a centred caption.
    static engine::ui::Button* Button(engine::GameObject& parent, const std::string& name,
                                      const std::string& caption, engine::Vector2 centre,
                                      engine::Vector2 size, engine::Color color);
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
