/*
 * Copies only the alpha from the source graphic in each late update, leaving the red, green and
 * blue of its own graphic as they were.
 */
#include "game/ui/hud/AlphaFollower.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(AlphaFollower)

void AlphaFollower::Reflect(engine::Reflector& r) {
    r.Field("_source", _source);
}

void AlphaFollower::LateUpdate() {
    auto* own = GetComponent<engine::ui::Graphic>();
    const engine::ui::Graphic* source = _source.Get();
    if (!own || !source) return;
    engine::Color color = own->color();
    color.a = source->color().a;
    own->SetColor(color);
}
