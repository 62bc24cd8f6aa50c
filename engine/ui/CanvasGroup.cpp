/*
 * Answers how the opacity groups around an object combine by walking from it up through its
 * parents on each call. No result is kept, so a changed, disabled or reparented group counts from
 * the next query on.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(engine::ui::CanvasGroup)

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = math::Clamp01(alpha);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect effect;
    for (const GameObject* go = &object; go; go = go->parent()) {
        bool stop = false;
        for (const auto& c : go->components()) {
            // The type check is cached per class: hit tests ask this for every target.
            const CanvasGroup* group = c->As<CanvasGroup>();
            if (!group || !group->enabled() || group->IsDestroyRequested()) continue;
            // Two nested groups at 0.5 leave 0.25.
            effect.alpha *= group->_alpha;
            effect.interactable = effect.interactable && group->_interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->_blocksRaycasts;
            // Only noted here, so that the other groups on the same object still count before the
            // walk ends.
            stop = stop || group->_ignoreParentGroups;
        }
        if (stop) break;
    }
    return effect;
}

void CanvasGroup::Reflect(Reflector& r) {
    r.Field("_alpha", _alpha);
    r.Field("_interactable", _interactable);
    r.Field("_blocksRaycasts", _blocksRaycasts);
    r.Field("_ignoreParentGroups", _ignoreParentGroups);
    // Loading writes the field directly and bypasses SetAlpha.
    if (r.reading()) _alpha = math::Clamp01(_alpha);
}

}  // namespace engine::ui
