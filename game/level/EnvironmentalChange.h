#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/flow/static_data/LevelViewStaticData.h"
#include "game/level/TypeEnvironment.h"

namespace Level {

// Names the look a level is dressed in; it only carries the authored choice.
class EnvironmentalChange : public engine::Component {
public:
    const std::shared_ptr<StaticData::LevelViewStaticData>& LevelView() const { return _levelView; }
    Level::TypeEnvironment Environment() const { return _typeEnvironment; }

    void Reflect(engine::Reflector& r) override;

private:
    std::shared_ptr<StaticData::LevelViewStaticData> _levelView;
    Level::TypeEnvironment _typeEnvironment = Level::TypeEnvironment::Type1;
};

}  // namespace Level
