#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/toolkit/sdk/AdOverlayKind.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// The full-screen advertisement the local mediation service shows: the placement's name, a
// countdown and a close button. A rewarded ad earns its reward when the countdown ends and
// may be closed at any time (closing early forfeits the reward); an interstitial can be
// closed once its countdown has ended. Closing reports once and removes the overlay. The
// countdown runs on unscaled time, so a paused game does not stop it.
//
// On screen it is a root canvas above the game's screens: a dark backdrop that takes every
// touch, the title, the placement's name, the ad itself ("Ad", a button that counts as a
// click on the ad), the countdown ("Countdown") and the close button ("Close").
class AdOverlay : public engine::Component {
public:
    struct Callbacks {
        std::function<void()> CountdownFinished;
        std::function<void()> Closed;
        std::function<void()> Clicked;
    };

    void Open(AdOverlayKind kind, std::string placement, float countdownSeconds, bool autoClose,
              Callbacks callbacks);
    // Drops the callbacks: the service that opened the overlay is going away.
    void Disarm();

    AdOverlayKind kind() const { return _kind; }
    const std::string& placement() const { return _placement; }
    bool isOpen() const { return _open; }
    bool isCountdownFinished() const { return _finished; }
    bool canClose() const;
    // The whole seconds left on the countdown, rounded up: what the player reads.
    int secondsLeft() const;
    // "Reward in 3", "Reward earned", "Close in 2", "" once an interstitial may close.
    std::string CountdownText() const;

    // The player's presses. Close is ignored while the overlay cannot close.
    void PressClose();
    void PressAd();

    void Update() override;

    static constexpr int SortOrder = 1000;

private:
    void Finish();
    void BuildWidgets();
    void ShowState();

    AdOverlayKind _kind = AdOverlayKind::Interstitial;
    std::string _placement;
    double _remaining = 0.0;
    bool _autoClose = false;
    bool _open = false;
    bool _finished = false;
    Callbacks _callbacks;
    engine::Ref<engine::ui::Text> _countdownText;
    engine::Ref<engine::ui::Button> _closeButton;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
