/*
 * Keeps a panel of text lines in step with a gallery run. Static events from the finish, the beam
 * and the slider set the outcome, the fall count and the running flag, while FixedUpdate samples
 * the character's height and forward progress. Show rewrites the lines from those fields, apart
 * from the boss size, which Update refreshes itself. Awake subscribes and notes the starting
 * height before Start lays out the lines and fills them for the first time.
 */
#include "game/level/gallery/GalleryReadout.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Finish.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/player/input/ControlSlider.h"

ENGINE_REGISTER_COMPONENT(Level::Gallery::GalleryReadout)

namespace Level::Gallery {

namespace {
using CrossedHandler = void (GalleryReadout::*)(Player::TypeCharacter);
}  // namespace

void GalleryReadout::Reflect(engine::Reflector& r) {
    r.Field("_character", _character);
    r.Field("_chest", _chest);
    r.Field("_boss", _boss);
    r.Field("_liftHeight", _liftHeight);
    r.Field("_lineSpacing", _lineSpacing);
    r.Field("_result", _result);
    r.Field("_falls", _falls);
    r.Field("_lift", _lift);
    r.Field("_gems", _gems);
    r.Field("_bossSize", _bossSize);
}

void GalleryReadout::Awake() {
    Obstacles::Beam::Beam::CharacterFell.Subscribe(this, &GalleryReadout::CharacterFell);
    Finish::FinishHasBeenCrossed.Subscribe(this, CrossedHandler{&GalleryReadout::FinishCrossed});
    GameInput::ControlSlider::OnFirstSliderChange.Subscribe(this, &GalleryReadout::RunStarted);
    if (auto* character = _character.Get()) _startY = character->transform().position().y;
}

void GalleryReadout::OnDestroy() {
    Obstacles::Beam::Beam::CharacterFell.Unsubscribe(this, &GalleryReadout::CharacterFell);
    Finish::FinishHasBeenCrossed.Unsubscribe(this, CrossedHandler{&GalleryReadout::FinishCrossed});
    GameInput::ControlSlider::OnFirstSliderChange.Unsubscribe(this, &GalleryReadout::RunStarted);
}

void GalleryReadout::Start() {
    StackShownLines();
    Show();
}

// The lines below the result close up over the hidden ones, so a gallery shows no gaps.
void GalleryReadout::StackShownLines() {
    // The order here is the order on screen. The first shown line keeps its authored position and
    // each later one goes one spacing below the last: with the first at y = -40 and a spacing of
    // 60, the next two stand at -100 and -160, whatever is hidden between them.
    const std::vector<std::pair<engine::ui::Text*, bool>> lines{
        {_result.Get(), true},
        {_falls.Get(), true},
        {_lift.Get(), _liftHeight > 0.0f},
        {_gems.Get(), _chest.Get() != nullptr},
        {_bossSize.Get(), _boss.Get() != nullptr}};
    bool first = true;
    engine::Vector2 at{0, 0};
    for (const auto& [text, shown] : lines) {
        if (!text) continue;
        text->gameObject().SetActive(shown);
        auto* rect = text->gameObject().GetComponent<engine::ui::RectTransform>();
        if (!shown || !rect) continue;
        if (first) {
            at = rect->anchoredPosition();
            first = false;
        } else {
            at.y -= _lineSpacing;
            rect->SetAnchoredPosition(at);
        }
    }
}

void GalleryReadout::Update() {
    // Gem positions are polled, but the lines are rewritten only when the count differs from the
    // one last shown.
    if (GemsOut() != _shownGems) Show();
    if (engine::ui::Text* label = _bossSize.Get(); label && _boss)
        label->SetText("Boss size " + engine::FormatFixed(_boss->GetScale(), 1));
}

void GalleryReadout::FixedUpdate() {
    engine::GameObject* character = _character.Get();
    if (!character) return;
    const engine::Vector3 at = character->transform().position();
    bool changed = false;
    // Latches: once lifted, the character stays so even after it comes down again.
    if (_liftHeight > 0.0f && !_lifted && at.y - _startY > _liftHeight) {
        _lifted = true;
        changed = true;
    }
    // Progress along z is judged over windows of about a second. A gain of 0.1 reads as held up
    // and a gain of 2 as running; moving backwards gives a negative gain and also counts as held
    // up.
    if (_running && !_outcome) {
        _windowSeconds += engine::Time::FixedDeltaTime;
        if (_windowSeconds >= 1.0f) {
            const bool heldUp = at.z - _windowStartZ < HeldUpDistance;
            changed = changed || heldUp != _heldUp;
            _heldUp = heldUp;
            _windowStartZ = at.z;
            _windowSeconds = 0.0f;
        }
    }
    if (changed) Show();
}

int GalleryReadout::GemsOut() const {
    Chest* chest = _chest.Get();
    if (!chest) return 0;
    const engine::Vector3 centre = chest->transform().position();
    int out = 0;
    // Measured from the chest's present position, so a gem that comes back within the distance is
    // no longer counted. Empty references are skipped before their position is read.
    for (const auto& gem : chest->Gems())
        if (gem && glm::distance(gem->transform().position(), centre) > OutOfChestDistance) ++out;
    return out;
}

const char* GalleryReadout::Result() const {
    if (_outcome) return _outcome;
    if (!_running) return Waiting;
    return _heldUp ? HeldUp : Running;
}

void GalleryReadout::RunStarted() {
    _running = true;
    // Starts the first window here, so standing still before the run is not taken for being held
    // up.
    if (auto* character = _character.Get()) _windowStartZ = character->transform().position().z;
    _windowSeconds = 0.0f;
    Show();
}

void GalleryReadout::CharacterFell() {
    // Every reported fall is counted, even when the outcome is already settled.
    ++_fallCount;
    if (!_outcome) _outcome = Fell;
    Show();
}

void GalleryReadout::FinishCrossed(Player::TypeCharacter typeCharacter) {
    if (!_outcome) _outcome = typeCharacter == Player::TypeCharacter::Boss ? BossWins : PlayerWins;
    Show();
}

void GalleryReadout::Show() {
    if (auto* text = _result.Get()) text->SetText(Result());
    if (auto* text = _falls.Get()) text->SetText("Falls: " + std::to_string(_fallCount));
    if (auto* text = _lift.Get()) text->SetText(_lifted ? "Lifted" : "Not lifted");
    // Stored even when there is no gems line, because Update compares against it and would
    // otherwise call Show on every frame.
    _shownGems = GemsOut();
    if (auto* text = _gems.Get()) {
        const std::size_t total = _chest ? _chest->Gems().size() : 0;
        text->SetText("Gems out: " + std::to_string(_shownGems) + "/" + std::to_string(total));
    }
}

}  // namespace Level::Gallery
