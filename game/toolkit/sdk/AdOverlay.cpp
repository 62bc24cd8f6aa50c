/*
 * Runs one advertisement from opening to removal: Open stores the request and builds the widgets,
 * Update counts down, Finish reports the end of the countdown, and PressClose reports the close
 * and destroys the object. The _open and _finished flags decide which steps are allowed, and
 * ShowState copies them to the countdown text and the close button.
 */
#include "game/toolkit/sdk/AdOverlay.h"

#include <cmath>
#include <utility>

#include "engine/runtime/Engine.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/toolkit/sdk/OverlayLayout.h"

ENGINE_REGISTER_COMPONENT(Orlix::OrlixToolKit::Runtime::Sdk::AdOverlay)

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// With a countdown of zero or less, CountdownFinished runs inside this call, and with autoClose
// Closed does too, so the caller must be ready for both before Open returns.
void AdOverlay::Open(AdOverlayKind kind, std::string placement, float countdownSeconds,
                     bool autoClose, Callbacks callbacks) {
    _kind = kind;
    _placement = std::move(placement);
    _remaining = countdownSeconds > 0.0f ? countdownSeconds : 0.0;
    _autoClose = autoClose;
    _callbacks = std::move(callbacks);
    _open = true;
    _finished = false;
    // Comes after the fields are set, because the title and the placement label are read from
    // them.
    BuildWidgets();
    if (_remaining <= 0.0) Finish();
    ShowState();
}

void AdOverlay::BuildWidgets() {
    // An existing countdown text means the widgets are there, so the click listeners are not added
    // twice.
    if (_countdownText) return;
    const engine::Color white{1, 1, 1, 1};
    OverlayLayout::Canvas(gameObject(), SortOrder);
    OverlayLayout::Box(*OverlayLayout::Stretched(gameObject(), "Backdrop"),
                       engine::Color{0.06f, 0.07f, 0.12f, 1.0f});
    const bool rewarded = _kind == AdOverlayKind::Rewarded;
    OverlayLayout::Label(*OverlayLayout::Element(gameObject(), "Title", {0.5f, 0.86f}, {1000, 120}),
                         rewarded ? "Rewarded advertisement" : "Advertisement", 64, white);
    OverlayLayout::Label(
        *OverlayLayout::Element(gameObject(), "Placement", {0.5f, 0.80f}, {1000, 80}), _placement,
        44, engine::Color{0.7f, 0.8f, 1.0f, 1});
    engine::ui::Button* ad =
        OverlayLayout::Button(gameObject(), "Ad", "Your ad here", {0.5f, 0.5f}, {900, 700},
                              engine::Color{0.98f, 0.62f, 0.18f, 1});
    ad->onClick().AddListener(this, &AdOverlay::PressAd);
    _countdownText = OverlayLayout::Label(
        *OverlayLayout::Element(gameObject(), "Countdown", {0.5f, 0.22f}, {1000, 100}), "", 56,
        white);
    _closeButton = OverlayLayout::Button(gameObject(), "Close", "X", {0.88f, 0.93f}, {140, 140},
                                         engine::Color{0.85f, 0.2f, 0.25f, 1});
    _closeButton->onClick().AddListener(this, &AdOverlay::PressClose);
}

void AdOverlay::ShowState() {
    if (engine::ui::Text* text = _countdownText.Get()) text->SetText(CountdownText());
    if (engine::ui::Button* close = _closeButton.Get()) close->SetInteractable(canClose());
}

// The overlay stays on screen and can still count down and close; it just reports nothing more.
void AdOverlay::Disarm() {
    _callbacks = {};
}

bool AdOverlay::canClose() const {
    return _open && (_kind == AdOverlayKind::Rewarded || _finished);
}

// Rounding up means 2.1 seconds left reads as 3, and 0 is not shown before the countdown has
// ended.
int AdOverlay::secondsLeft() const {
    return _finished ? 0 : static_cast<int>(std::ceil(_remaining));
}

std::string AdOverlay::CountdownText() const {
    if (_kind == AdOverlayKind::Rewarded)
        return _finished ? "Reward earned" : "Reward in " + std::to_string(secondsLeft());
    return _finished ? "" : "Close in " + std::to_string(secondsLeft());
}

void AdOverlay::Update() {
    // Closing a rewarded ad early clears _open, so its countdown never reaches Finish and no
    // reward is reported.
    if (!_open || _finished) return;
    _remaining -= engine().time().unscaledDeltaTime;
    if (_remaining <= 0.0) Finish();
    ShowState();
}

void AdOverlay::Finish() {
    // Set before the automatic close below, since an interstitial's canClose() depends on it.
    _finished = true;
    _remaining = 0.0;
    if (_callbacks.CountdownFinished) _callbacks.CountdownFinished();
    ShowState();
    if (_autoClose) PressClose();
}

void AdOverlay::PressAd() {
    if (_open && _callbacks.Clicked) _callbacks.Clicked();
}

// Clearing _open first makes a repeated press, even one made from the Closed callback, stop at
// canClose(). That callback is moved to a local so it outlives the clearing of _callbacks, and it
// runs before the object is handed to Destroy.
void AdOverlay::PressClose() {
    if (!canClose()) return;
    _open = false;
    std::function<void()> closed = std::move(_callbacks.Closed);
    _callbacks = {};
    if (closed) closed();
    engine().Destroy(gameObject());
}

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
