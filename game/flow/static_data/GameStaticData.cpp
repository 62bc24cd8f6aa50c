/*
 * Binds the level list to its data fields and looks up a level's place in it.
 */
#include "game/flow/static_data/GameStaticData.h"

#include "engine/data/Reflector.h"

namespace StaticData {

void GameStaticData::Reflect(engine::Reflector& r) {
    r.Field("InitScene", InitScene);
    r.Field("Levels", Levels);
}

int GameStaticData::GetLevelNumber(const std::string& levelName) const {
    for (std::size_t i = 0; i < Levels.size(); ++i)
        if (Levels[i] == levelName) return static_cast<int>(i) + 1;
    // Places start at 1, which leaves 0 free for this.
    return 0;
}

}  // namespace StaticData
