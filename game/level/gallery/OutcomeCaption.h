#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/player/TypeCharacter.h"
#include "game/player/scaler/PlayerScaler.h"

namespace Level {

// A caption for the obstacle galleries: it says how the run ended (the finish or a fall)
// and, with a boss on the road, how big the boss is, so that a tester sees at a glance
// what an obstacle did and a script can check it.
class OutcomeCaption : public engine::Component {
public:
    static constexpr const char* Running = "Slide to run";
    static constexpr const char* PlayerWins = "You win!";
    static constexpr const char* BossWins = "Boss wins!";
    static constexpr const char* Fell = "Knocked off!";

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void OnCrossed(Player::TypeCharacter typeCharacter);
    void OnRun();
    void OnFell();
    void Show(const char* text);

    engine::Ref<engine::ui::Text> _label;
    engine::Ref<engine::ui::Text> _bossSize;
    engine::Ref<Player::PlayerScaler> _boss;
    bool _decided = false;
};

}  // namespace Level
