#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// An opacity group: fades, disables or lets the pointer through everything below its object.
// Nested groups combine: alphas multiply and the flags must all be on, up to and including
// a group that ignores its parents. Only enabled groups count. An alpha of 0 hides but does
// not stop the pointer; blocksRaycasts does that.
class CanvasGroup : public Component {
public:
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // The combined effect of every group on `object` and above it.
    static Effect EffectOn(const GameObject& object);

    void Reflect(Reflector& r) override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine::ui
