#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/level/Chest.h"
#include "game/player/TypeCharacter.h"
#include "game/player/scaler/PlayerScaler.h"

namespace Level::Gallery {

// The corner panel of every obstacle gallery. It tells how the run is going and how it
// ended, how often a fall was reported, whether the character was lifted off the road, how
// many of the chest's gems have flown out and how big the boss is, so that a designer trying
// an obstacle in the window, and a scripted run, read what happened. A line whose subject the
// gallery lacks (no chest, no boss, no lift height) is hidden and the others close up.
class GalleryReadout : public engine::Component {
public:
    static constexpr const char* Waiting = "Waiting";
    static constexpr const char* Running = "Running";
    static constexpr const char* HeldUp = "Held up";
    static constexpr const char* PlayerWins = "You win!";
    static constexpr const char* BossWins = "Boss wins!";
    static constexpr const char* Fell = "Fell";

    // A gem this far from the chest's centre has left it.
    static constexpr float OutOfChestDistance = 1.2f;
    // The character counts as held up once it has gained less than this in a second.
    static constexpr float HeldUpDistance = 0.25f;

    int Falls() const { return _fallCount; }
    int GemsOut() const;
    // The run's state, or its outcome once there is one: the first outcome stands, since a
    // character knocked off the road may still tumble through the finish line afterwards.
    const char* Result() const;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    void CharacterFell();
    void FinishCrossed(Player::TypeCharacter typeCharacter);
    void RunStarted();
    void StackShownLines();
    void Show();

    engine::Ref<engine::GameObject> _character;
    engine::Ref<Level::Chest> _chest;
    engine::Ref<Player::PlayerScaler> _boss;
    // Rising more than this above the start counts as lifted; 0 hides the line.
    float _liftHeight = 0.0f;
    float _lineSpacing = 60.0f;

    engine::Ref<engine::ui::Text> _result;
    engine::Ref<engine::ui::Text> _falls;
    engine::Ref<engine::ui::Text> _lift;
    engine::Ref<engine::ui::Text> _gems;
    engine::Ref<engine::ui::Text> _bossSize;

    int _fallCount = 0;
    const char* _outcome = nullptr;
    bool _running = false;
    bool _heldUp = false;
    bool _lifted = false;
    float _startY = 0.0f;
    float _windowStartZ = 0.0f;
    float _windowSeconds = 0.0f;
    int _shownGems = -1;
};

}  // namespace Level::Gallery
