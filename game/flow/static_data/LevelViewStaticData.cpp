/*
 * Names the data fields of the look list; each entry reflects its own sky and road.
 */
#include "game/flow/static_data/LevelViewStaticData.h"

#include "engine/data/Reflector.h"

namespace StaticData {

void LevelView::Reflect(engine::Reflector& r) {
    r.Field("_skyBox", _skyBox);
    r.Field("_road", _road);
}

void LevelViewStaticData::Reflect(engine::Reflector& r) { r.Field("_levelView", _levelView); }

}  // namespace StaticData
