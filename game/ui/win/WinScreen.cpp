#include "game/ui/win/WinScreen.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/ui/win/WinScreenGame.h"

ENGINE_REGISTER_COMPONENT(WinScreenGame::WinScreen)

namespace WinScreenGame {

namespace {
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
    if (auto* collect = _collectButton.Get(); collect && _winScreenGame)
        collect->onClick().RemoveListener(_winScreenGame.Get(), &WinScreenGame::StopArrow);
}

void WinScreen::LateUpdate() {
    if (auto* caption = _collectButtonText.Get(); caption && _winScreenGame)
        caption->SetText("Collect! x" + engine::FormatShortest(_winScreenGame->GetValue()));
}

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
    if (auto* text = _countGemsText.Get()) text->SetText("+" + std::to_string(count));
}

}  // namespace WinScreenGame
