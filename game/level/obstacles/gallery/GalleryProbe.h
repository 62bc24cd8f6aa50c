#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/player/TypeCharacter.h"

namespace Obstacles {

// The readout of an obstacle gallery: two labels say how the character's run is going
// ("Waiting", "Running", "Held up", "Fell", "Crossed") and whether it has been lifted off
// the road. A designer trying an obstacle reads them at a glance; scripted runs check them.
class GalleryProbe : public engine::Component {
public:
    // The character counts as held up once it has gained less than this in a second.
    static constexpr float HeldUpDistance = 0.25f;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Crossed(Player::TypeCharacter typeCharacter);
    void Fell();
    void Show();

    engine::Ref<engine::GameObject> _character;
    engine::Ref<engine::ui::Text> _resultLabel;
    engine::Ref<engine::ui::Text> _liftLabel;
    float _liftHeight = 1.0f;

    bool _crossed = false;
    bool _fell = false;
    bool _heldUp = false;
    bool _lifted = false;
    bool _running = false;
    float _startY = 0.0f;
    float _windowStartZ = 0.0f;
    float _windowSeconds = 0.0f;
};

}  // namespace Obstacles
