#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/player/TypeCharacter.h"

class Hud;
namespace Infrastructure {
class SceneLoader;
namespace Services {
class PersistentProgress;
}
namespace States {
class GameStateMachine;
}
}  // namespace Infrastructure

namespace Level {

// Runs the outcome of a level: reports its start, turns the finish or a fall into the win
// or lose screen, wires their buttons, pays the gems and leaves for the next level or the
// same one.
class LevelController : public engine::Component {
public:
    // Raised first thing when the win or the lose screen is to be shown.
    static inline engine::Event<> ScreenShown;

    void Constructor(Infrastructure::SceneLoader* sceneLoader,
                     Infrastructure::States::GameStateMachine* stateMachine,
                     Infrastructure::Services::PersistentProgress* persistentProgress, ::Hud* hud);

    // The how-many-th pass through a list of `count` levels the level number `levelNumber`
    // belongs to (the division in single precision, rounded up).
    static int CycleNumber(int levelNumber, int count);
    // The level's gems after the multiplier `value`, truncated toward zero.
    static int MultipliedGems(float value, int levelGemsCount);

    int LevelGemsCount() const { return _levelGemsCount; }

    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OrlixSendLevelStart();
    void ShowScreen(Player::TypeCharacter typeCharacter);
    void ShowWinScreen();
    void ShowFailScreen();
    void CollectGems();
    void ScreenWithWinningSkin();
    void CheckWinSkinAndLoadNextLevel();
    void LoadNextLevel();
    void UpdateProgress();
    void RestartLevel();
    bool IsWiningLevel() const;
    int LevelNumber() const;

    // A run-time listener of a HUD button, kept so that leaving the level removes exactly
    // the listeners the level added (the screens' own wiring stays).
    void Bind(engine::ui::Button* button, std::function<void()> listener);
    void UnbindAll();

    int _levelGemsCount = 100;
    Infrastructure::SceneLoader* _sceneLoader = nullptr;
    Infrastructure::States::GameStateMachine* _stateMachine = nullptr;
    Infrastructure::Services::PersistentProgress* _persistentProgress = nullptr;
    ::Hud* _hud = nullptr;

    std::vector<std::pair<engine::Ref<engine::ui::Button>, engine::EventToken>> _bindings;
    bool _subscribed = false;
    bool _screenShown = false;
    bool _leaving = false;
};

}  // namespace Level
