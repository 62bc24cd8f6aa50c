/*
 * Compares the label's text with the text seen a frame earlier and plays a short scale sequence
 * when they differ. Disabling the component forgets that text and restores the scale.
 */
#include "game/ui/effects/PopOnChange.h"

#include "engine/runtime/Engine.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Effects::PopOnChange)

namespace Effects {

void PopOnChange::Reflect(engine::Reflector& r) {
    r.Field("_scale", _scale);
    r.Field("_seconds", _seconds);
}

void PopOnChange::LateUpdate() {
    auto* label = GetComponent<engine::ui::Text>();
    if (!label) return;
    // Empty on the first look after enabling, so the initial text never counts as a change.
    const bool changed = _seen && *_seen != label->text();
    _seen = label->text();
    if (!changed) return;
    _pop.Kill();
    transform().SetLocalScale(engine::Vector3(1.0f));
    _pop = engine::Tweens::Sequence(engine());
    // With the default 0.3 seconds, growing takes 0.12 and settling 0.18.
    _pop.Append(engine::ScaleTo(transform(), _scale, _seconds * 0.4f))
        .Append(engine::ScaleTo(transform(), 1.0f, _seconds * 0.6f));
}

void PopOnChange::OnDisable() {
    // Shown again later, the label starts from what it shows then, at its normal size.
    _pop.Kill();
    _seen.reset();
    transform().SetLocalScale(engine::Vector3(1.0f));
}

}  // namespace Effects
