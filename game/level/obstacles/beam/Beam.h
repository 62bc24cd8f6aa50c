#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collision.h"
#include "game/player/movement/IPlayerMove.h"
#include "game/player/scaler/IScaler.h"

namespace Obstacles::Beam {

// A narrow bridge that holds up only a slim character. A character larger than the beam's
// limit stops and balances while a fall timer runs: shrinking below the limit in time lets
// it run on, otherwise it falls and the run is lost. The class also owns the game-wide
// event that reports any character falling off the road.
class Beam : public engine::Component {
public:
    static inline engine::Event<> CharacterFell;

    static void CharacterFellInvoke() {
        if (CharacterFell.HasSubscribers()) CharacterFell.Invoke();
    }

    // After the fall the beam holds on this long before it lets the character drop.
    static constexpr float DropDelay = 1.0f;

    float MinScale() const { return _minScale; }
    float TimeToFall() const { return _timeToFall; }
    bool IsTimerRun() const { return _isTimerRun; }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void Reflect(engine::Reflector& r) override;
    void OnValidate() override;

private:
    void CachePlayerComponents(engine::GameObject& player);
    void StartFallTimer();
    void StopFallTimer();
    void ResetPlayerComponents();
    engine::Routine StartFallTimerCo();
    void DropCharacter();

    Player::IScaler* Scaler() const { return _scalerOwner ? _playerScaler : nullptr; }
    Player::IPlayerMove* Move() const { return _moveOwner ? _playerMove : nullptr; }

    float _minScale = 0.0f;
    float _timeToFall = 0.0f;
    engine::RoutineHandle _fallTimer;
    bool _isTimerRun = false;
    // The touching character's parts, each with a handle on its component so a character
    // destroyed while it touches is never called.
    Player::IScaler* _playerScaler = nullptr;
    engine::Ref<engine::Component> _scalerOwner;
    Player::IPlayerMove* _playerMove = nullptr;
    engine::Ref<engine::Component> _moveOwner;
};

}  // namespace Obstacles::Beam
