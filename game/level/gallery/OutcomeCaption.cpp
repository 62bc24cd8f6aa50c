/*
 * Turns the finish, fall and slider events into one caption and shows the boss's size beside it.
 * Outcomes pass through Show, which locks the caption with _decided at the first of them. Update
 * writes the boss size every frame, independently of that lock.
 */
#include "game/level/gallery/OutcomeCaption.h"

#include <string_view>

#include "engine/core/Format.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/level/Finish.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/player/input/ControlSlider.h"

ENGINE_REGISTER_COMPONENT(Level::OutcomeCaption)

namespace Level {

namespace {
using CrossedHandler = void (OutcomeCaption::*)(Player::TypeCharacter);
}  // namespace

void OutcomeCaption::Reflect(engine::Reflector& r) {
    r.Field("_label", _label);
    r.Field("_bossSize", _bossSize);
    r.Field("_boss", _boss);
}

void OutcomeCaption::Awake() {
    // The prompt goes through Show without locking the caption, so a later outcome can still
    // replace it.
    Show(Running);
    Finish::FinishHasBeenCrossed.Subscribe(this, CrossedHandler{&OutcomeCaption::OnCrossed});
    Obstacles::Beam::Beam::CharacterFell.Subscribe(this, &OutcomeCaption::OnFell);
    GameInput::ControlSlider::OnFirstSliderChange.Subscribe(this, &OutcomeCaption::OnRun);
}

void OutcomeCaption::OnDestroy() {
    Finish::FinishHasBeenCrossed.Unsubscribe(this, CrossedHandler{&OutcomeCaption::OnCrossed});
    Obstacles::Beam::Beam::CharacterFell.Unsubscribe(this, &OutcomeCaption::OnFell);
    GameInput::ControlSlider::OnFirstSliderChange.Unsubscribe(this, &OutcomeCaption::OnRun);
}

void OutcomeCaption::Update() {
    engine::ui::Text* label = _bossSize.Get();
    const Player::PlayerScaler* boss = _boss.Get();
    if (label && boss) label->SetText("Boss size " + engine::FormatFixed(boss->GetScale(), 1));
}

// The first word on the run stands: a character thrown off the road may still cross the
// fall line afterwards.
void OutcomeCaption::OnCrossed(Player::TypeCharacter typeCharacter) {
    Show(typeCharacter == Player::TypeCharacter::Boss ? BossWins : PlayerWins);
}

void OutcomeCaption::OnRun() {
    // Clears the prompt directly, since Show would take the empty text for an outcome and lock the
    // caption before the run had ended.
    if (engine::ui::Text* label = _label.Get(); label && !_decided) label->SetText("");
}

void OutcomeCaption::OnFell() {
    Show(Fell);
}

void OutcomeCaption::Show(const char* text) {
    if (_decided) return;
    // The string_view compares the characters; comparing the bare pointers would depend on where
    // the literals are stored.
    if (std::string_view(text) != Running) _decided = true;
    if (engine::ui::Text* label = _label.Get()) label->SetText(text);
}

}  // namespace Level
