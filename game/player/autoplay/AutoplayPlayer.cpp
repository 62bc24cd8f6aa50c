#include "game/player/autoplay/AutoplayPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"
#include "game/player/autoplay/RoadReader.h"
#include "game/player/autoplay/SizeChooser.h"
#include "game/player/boss/ControlBoss.h"
#include "game/player/input/ControlSlider.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/scaler/PlayerScaler.h"

ENGINE_REGISTER_COMPONENT(Player::Autoplay::AutoplayPlayer)

namespace Player::Autoplay {

namespace {
// Obstacles change while a level plays (a wall breaks, an emoji wall is drawn at the
// start): the road is read again this often.
constexpr float ReadEverySeconds = 0.1f;
// Closer than this the finger is where it wants to be.
constexpr float FingerSlack = 0.01f;
}  // namespace

void AutoplayPlayer::Play() {
    _playing = true;
    _seen.clear();
    _moved = false;
    _hazardsAge = ReadEverySeconds;
}

void AutoplayPlayer::Stop() {
    Release();
    _playing = false;
    _seen.clear();
}

void AutoplayPlayer::OnDestroy() {
    Release();
}

void AutoplayPlayer::Release() {
    if (!_down) return;
    _down = false;
    auto& ui = engine::ui::UISystem::Of(engine());
    engine::ui::Slider* slider = _slider.Get();
    ui.PointerUp(PointerId, slider ? slider->ScreenPointForValue(_finger) : engine::Vector2{0, 0});
}

bool AutoplayPlayer::FindLevel() {
    if (_slider && _character) return true;
    _down = false;  // a finger on a slider that went with its level is lifted with it
    _slider = nullptr;
    _character = nullptr;
    auto* control = engine().FindObjectOfType<GameInput::ControlSlider>();
    if (!control || !control->Slider()) return false;
    for (auto* scaler : engine().FindObjectsOfType<PlayerScaler>())
        if (scaler->TypeCharacter() == Player::TypeCharacter::Player) _character = scaler;
    if (!_character) return false;
    _slider = control->Slider();
    _reader.emplace(_character->MinScale(), _character->MaxScale());
    _bossLevel = engine().FindObjectOfType<Boss::ControlBoss>() != nullptr;
    _finger = _slider->value();
    _goal = _finger;
    _seen.clear();
    _moved = false;
    _hazardsAge = ReadEverySeconds;
    return true;
}

float AutoplayPlayer::ChooseNow() {
    PlayerScaler& character = *_character;
    _hazardsAge += engine().time().deltaTime;
    if (_hazardsAge >= ReadEverySeconds) {
        _hazardsAge = 0.0f;
        _hazards = _reader->Read(engine());
    }
    float speed = 0.0f;
    if (auto* move = character.gameObject().GetComponent<PlayerMovement>())
        speed = std::max(move->GetCurrentSpeed(), move->GetDefaultSpeed());
    const float z = character.transform().position().z;
    return SizeChooser::Choose(_hazards, z, speed * LookAheadSeconds + LookAheadExtra,
                               _bossLevel ? BossRestValue : RestValue);
}

void AutoplayPlayer::MoveFinger(float dt) {
    engine::ui::Slider& slider = *_slider;
    if (!slider.gameObject().activeInHierarchy() || !slider.IsInteractable()) {
        Release();
        return;
    }
    // The first touch of a level starts the run: a finger that is already where it wants
    // to be still puts itself on the handle and nudges it.
    float goal = _goal;
    if (!_moved && std::abs(goal - _finger) < FingerSlack)
        goal = std::clamp(_finger + (_finger < 0.5f ? 0.05f : -0.05f), 0.0f, 1.0f);
    if (std::abs(goal - _finger) < FingerSlack) return;
    auto& ui = engine::ui::UISystem::Of(engine());
    if (!_down) {
        _finger = slider.value();
        ui.PointerDown(PointerId, slider.HandleScreenPoint());
        _down = true;
        return;  // the press lands first; the drag follows from the next frame
    }
    const float step = DragSpeed * dt;
    _finger += std::clamp(goal - _finger, -step, step);
    ui.PointerMove(PointerId, slider.ScreenPointForValue(_finger));
    _moved = true;
}

void AutoplayPlayer::Update() {
    if (!_playing) return;
    if (!FindLevel()) return;
    const double now = engine().time().time;
    _seen.push_back({now, ChooseNow()});
    // The finger acts on what was seen a reaction time ago.
    while (!_seen.empty() && _seen.front().time <= now - ReactionSeconds) {
        _goal = _seen.front().value;
        _seen.pop_front();
    }
    MoveFinger(engine().time().deltaTime);
}

}  // namespace Player::Autoplay
