/*
 * Assembles simple UI objects from engine components for screens made in code. Element and
 * Stretched create positioned children, Box and Label put a graphic on an object they are given,
 * and Button combines all four. Nothing is kept between calls; created objects hang under the
 * parent passed in.
 */
#include <algorithm>

#include "game/toolkit/sdk/OverlayLayout.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// Turns the given object itself into the canvas and returns it; no child is made.
engine::GameObject* OverlayLayout::Canvas(engine::GameObject& object, int sortOrder) {
    auto* canvas = object.AddComponent<engine::ui::Canvas>();
    canvas->SetSortOrder(sortOrder);
    object.AddComponent<engine::ui::RectTransform>();
    return &object;
}

engine::GameObject* OverlayLayout::Element(engine::GameObject& parent, const std::string& name,
                                           engine::Vector2 centre, engine::Vector2 size) {
    engine::GameObject* object = parent.engine().CreateGameObject(name, &parent.transform());
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    // Both anchors sit on one point, so the size delta is the full size and a resized parent moves
    // the element without stretching it. A centre of {0.5, 0.25} with size {400, 100} gives a 400
    // by 100 box halfway across the parent.
    rect->SetAnchors(centre, centre);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0, 0});
    return object;
}

engine::GameObject* OverlayLayout::Stretched(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* object = parent.engine().CreateGameObject(name, &parent.transform());
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    // The anchors span the parent's corners, so a zero size delta means exactly the parent's size
    // and follows it.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return object;
}

engine::ui::Image* OverlayLayout::Box(engine::GameObject& object, engine::Color color) {
    auto* image = object.AddComponent<engine::ui::Image>();
    image->SetColor(color);
    return image;
}

engine::ui::Text* OverlayLayout::Label(engine::GameObject& object, const std::string& text,
                                       int fontSize, engine::Color color) {
    auto* label = object.AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetBold(true);
    // The text must not catch taps, or a caption would cover the button it lies on.
    label->SetRaycastTarget(false);
    return label;
}

engine::ui::Button* OverlayLayout::Button(engine::GameObject& parent, const std::string& name,
                                          const std::string& caption, engine::Vector2 centre,
                                          engine::Vector2 size, engine::Color color) {
    engine::GameObject* object = Element(parent, name, centre, size);
    engine::ui::Image* background = Box(*object, color);
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(background);
    // The caption is half the button's height, capped at 80: a height of 100 gives 50, and 200
    // gives 80 instead of 100. It lies on a child of its own, apart from the background image.
    Label(*Stretched(*object, "Caption"), caption, static_cast<int>(std::min(size.y * 0.5f, 80.0f)),
          engine::Color{1, 1, 1, 1});
    return button;
}

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
