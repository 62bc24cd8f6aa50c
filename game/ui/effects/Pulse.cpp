/*
 * Runs an endless back-and-forth scale tween while enabled, measured from the scale the element
 * had in Awake.
 */
#include "game/ui/effects/Pulse.h"

#include "engine/core/Transform.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformTweens.h"

ENGINE_REGISTER_COMPONENT(Effects::Pulse)

namespace Effects {

void Pulse::Reflect(engine::Reflector& r) {
    r.Field("_scale", _scale);
    r.Field("_seconds", _seconds);
}

void Pulse::Awake() {
    _normalScale = transform().localScale();
}

void Pulse::OnEnable() {
    _tween.Kill();
    // The tween must start from the normal scale, since disabling can interrupt it midway. With
    // the defaults, a normal scale of 2 swings up to 2.12.
    transform().SetLocalScale(_normalScale);
    _tween = engine::ScaleTo(transform(), _normalScale * _scale, _seconds)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void Pulse::OnDisable() {
    _tween.Kill();
    transform().SetLocalScale(_normalScale);
}

}  // namespace Effects
