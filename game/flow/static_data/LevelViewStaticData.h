#pragma once

#include <memory>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/render/Material.h"

namespace StaticData {

// Two looks of a level: the sky and the road.
struct LevelView {
    std::shared_ptr<engine::Material> _skyBox;
    std::shared_ptr<engine::Material> _road;
    void Reflect(engine::Reflector& r);
};

// The looks the levels choose from; the level scenery reads them, game code does not.
class LevelViewStaticData : public engine::Record {
public:
    const std::vector<StaticData::LevelView>& LevelView() const { return _levelView; }
    void Reflect(engine::Reflector& r) override;

private:
    std::vector<StaticData::LevelView> _levelView;
};

}  // namespace StaticData
