#pragma once

#include "engine/core/Component.h"
#include "engine/di/Container.h"

namespace engine::di {

// A component that adds bindings to a container: placed in a scene it installs into that
// scene's container; placed on the project context it installs once for the whole run.
class SceneInstaller : public Component {
public:
    void Install(Container& container) {
        _container = &container;
        InstallBindings();
    }
    virtual void InstallBindings() = 0;

protected:
    Container& container() const { return *_container; }

private:
    Container* _container = nullptr;
};

}  // namespace engine::di
