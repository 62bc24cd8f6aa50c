#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

// Something drawn in a canvas (an image, a label), and what the pointer can hit. A graphic
// needs a RectTransform on its object to be drawn or hit. Disabled graphics are neither.
class Graphic : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // Whether the pointer stops at this graphic (and goes to its object's handlers).
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The colour to draw: the alpha is multiplied by the opacity groups above.
    Color EffectiveColor() const;
    RectTransform* rectTransform() const;

    void Reflect(Reflector& r) override;

protected:
    Graphic() = default;

private:
    Color _color{1, 1, 1, 1};
    bool _raycastTarget = true;
};

}  // namespace engine::ui
