#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Infrastructure::Services {
class PersistentProgress;
}
class LoadingScreen;

// The root of the game's overlay interface, created once for the whole run.
class Hud : public engine::Component {
public:
    ::LoadingScreen* LoadingScreen() const { return _loadingScreen.Get(); }

    // Prepares the panels for a level.
    void Initial(Infrastructure::Services::PersistentProgress* progress);
    int InitialCount() const { return _initialCount; }
    // Shows the tutorial label with a short pulse.
    void ShowTutorial();

    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<::LoadingScreen> _loadingScreen;
    int _initialCount = 0;
};
