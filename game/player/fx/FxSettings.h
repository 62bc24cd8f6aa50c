#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "game/player/fx/FxData.h"

namespace Helpers::FxManager {

// Which effects the manager pools, one entry per FxEnum value in value order
// (StaticData/FxSettings).
class FxSettings : public engine::Record {
public:
    std::vector<FxData> fxDatas;

    void Reflect(engine::Reflector& r) override { r.Field("fxDatas", fxDatas); }
};

}  // namespace Helpers::FxManager
