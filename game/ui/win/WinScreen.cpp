/*
 * Switches the win screen between its collecting state and its next state and keeps two captions
 * up to date. Each frame the collect caption takes the multiplier that WinScreenGame reads under
 * its arrow, and a press on collect stops that arrow. The gem count pops through a tween sequence,
 * which is killed before a new one starts and when the screen is destroyed.
 */
#include "game/ui/win/WinScreen.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "game/ui/win/WinScreenGame.h"

ENGINE_REGISTER_COMPONENT(WinScreenGame::WinScreen)

namespace WinScreenGame {

namespace {
// A null part is passed over, so callers can hand in Get() unchecked.
void Show(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}
}  // namespace

void WinScreen::Reflect(engine::Reflector& r) {
    r.Field("_winScreenGame", _winScreenGame);
    r.Field("_collectButton", _collectButton);
    r.Field("_noThanksButton", _noThanksButton);
    r.Field("_nextButton", _nextButton);
    r.Field("_collectButtonText", _collectButtonText);
    r.Field("_countGemsText", _countGemsText);
}

void WinScreen::Awake() {
    // Added first, so a press stops the arrow before the level's own listeners read it.
    if (auto* collect = _collectButton.Get(); collect && _winScreenGame)
        collect->onClick().AddListener(_winScreenGame.Get(), &WinScreenGame::StopArrow);
}

void WinScreen::OnDestroy() {
    _countPunch.Kill();
    if (auto* collect = _collectButton.Get(); collect && _winScreenGame)
        collect->onClick().RemoveListener(_winScreenGame.Get(), &WinScreenGame::StopArrow);
}

void WinScreen::LateUpdate() {
    if (auto* caption = _collectButtonText.Get(); caption && _winScreenGame)
        caption->SetText("Collect! x" + engine::FormatShortest(_winScreenGame->GetValue()));
}

// Sets the same four parts as ShowNextButton, each the other way round. A part added to one must
// be added to both, or it keeps the state of the look before.
void WinScreen::ShowWinScreen() {
    Show(_nextButton.Get(), false);
    Show(_collectButton.Get(), true);
    Show(_noThanksButton.Get(), true);
    Show(_winScreenGame.Get(), true);
}

void WinScreen::ShowNextButton() {
    Show(_nextButton.Get(), true);
    Show(_collectButton.Get(), false);
    Show(_noThanksButton.Get(), false);
    Show(_winScreenGame.Get(), false);
}

void WinScreen::ShowCountLevelGems(int count) {
    engine::ui::Text* text = _countGemsText.Get();
    if (!text) return;
    const std::string shown = "+" + std::to_string(count);
    const bool changed = text->text() != shown;
    text->SetText(shown);
    // The text is already written here; the same amount again, or a hidden label, only goes
    // without the pop.
    if (!changed || !text->gameObject().activeInHierarchy()) return;
    // A new amount (the multiplied gems) pops, so the player sees what the advertisement paid.
    _countPunch.Kill();
    engine::Transform& place = text->transform();
    // A pop killed halfway can leave the label larger than 1, so the new one starts from a known
    // size.
    place.SetLocalScale(engine::Vector3(1.0f));
    _countPunch = engine::Tweens::Sequence(engine());
    _countPunch.Append(engine::ScaleTo(place, 1.3f, 0.12f))
        .Append(engine::ScaleTo(place, 1.0f, 0.18f));
}

}  // namespace WinScreenGame
