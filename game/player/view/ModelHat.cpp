/*
 * Exposes _typeHat to the reflector, so data can set the tag that CharacterView::SetHat compares.
 */
#include "game/player/view/ModelHat.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(Player::ModelHat)

namespace Player {

void ModelHat::Reflect(engine::Reflector& r) {
    r.Field("_typeHat", _typeHat);
}

}  // namespace Player
