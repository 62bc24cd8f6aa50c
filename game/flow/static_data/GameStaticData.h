#pragma once

#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace StaticData {

// The start scene and the levels in the order of play.
class GameStaticData : public engine::Record {
public:
    std::string InitScene = "Init";
    std::vector<std::string> Levels;

    void Reflect(engine::Reflector& r) override;

    int GetCountLevels() const { return static_cast<int>(Levels.size()); }
    // 1-based place of the first entry equal to `levelName`; 0 when it is not in the list.
    int GetLevelNumber(const std::string& levelName) const;
};

}  // namespace StaticData
