#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/level/road/RoadModule.h"

namespace Level {

// Builds a level's road while it is authored: appends copies of a module end to end,
// removes the last one and puts the finish on the last module. The list of modules is read
// again from the hierarchy by every command that changes the road, so modules added or
// deleted by hand count too.
class RoadConstruction : public engine::Component {
public:
    std::string AddModule();
    std::string RemoveLast();
    std::string SetFinish();

    const std::vector<engine::Ref<Road::RoadModule>>& RoadModules() const { return _roadModules; }

    void Reflect(engine::Reflector& r) override;
    void AuthoringCommands(engine::AuthoringCommandList& commands) override;

private:
    void RebuildModuleList();

    engine::Ref<Road::RoadModule> _roadModuleTemplate;
    engine::Ref<engine::GameObject> _finisModel;
    std::vector<engine::Ref<Road::RoadModule>> _roadModules;
};

}  // namespace Level
