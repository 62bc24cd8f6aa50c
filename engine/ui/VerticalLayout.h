#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Stacks the active children of its object from the top down, in sibling order, each
// stretched to the object's width (less the padding) and keeping its own height; the
// object's height then fits the stack, so a scrolling list knows how far it can scroll.
// The object's rectangle should be anchored to the top of its parent.
class VerticalLayout : public Component {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    float padding() const { return _padding; }
    void SetPadding(float padding) { _padding = padding; }

    // Places the children now (also done every frame, after the updates).
    void Arrange();

    void LateUpdate() override { Arrange(); }
    void Start() override { Arrange(); }
    void Reflect(Reflector& r) override;

private:
    float _spacing = 0;
    float _padding = 0;
};

}  // namespace engine::ui
