#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

// The banner that tells the player an advertisement needs a connection: it rises and
// fades out, and starts over when asked again meanwhile.
class InternetConnectionView : public engine::Component {
public:
    void ShowText();

    void Awake() override;
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;
    void AuthoringCommands(engine::AuthoringCommandList& commands) override;

    // Seconds the banner takes to rise by RiseHeight and fade out.
    static constexpr float ShowSeconds = 2.0f;
    static constexpr float RiseHeight = 100.0f;

private:
    engine::Ref<engine::ui::Image> _text;
    engine::Vector3 _textPosition{0, 0, 0};
    engine::Sequence _textAnimation;
    engine::Color _color{1, 1, 1, 1};
    bool _subscribed = false;
};
