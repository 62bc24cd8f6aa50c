/*
 * Times each level and turns the first deciding event into one printed result and one handler
 * call. Finish crossings, beam falls and the time limit all meet in Decide, which prints at once
 * but only stores the result. The next Update passes it on, before it looks for a new level.
 */
#include "game/player/autoplay/LevelReferee.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "game/level/Finish.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/player/input/ControlSlider.h"

ENGINE_REGISTER_COMPONENT(Player::Autoplay::LevelReferee)

namespace Player::Autoplay {

void LevelReferee::Awake() {
    Level::Finish::FinishHasBeenCrossed.Subscribe(this, &LevelReferee::Crossed);
    Obstacles::Beam::Beam::CharacterFell.Subscribe(this, &LevelReferee::Fell);
    _subscribed = true;
}

void LevelReferee::OnDestroy() {
    if (!_subscribed) return;
    Level::Finish::FinishHasBeenCrossed.Unsubscribe(this, &LevelReferee::Crossed);
    Obstacles::Beam::Beam::CharacterFell.Unsubscribe(this, &LevelReferee::Fell);
    _subscribed = false;
}

void LevelReferee::Update() {
    if (_pending) {
        // Handlers run here, outside the physics step that decided the level: they may
        // load the next level.
        LevelResult result = std::move(*_pending);
        // Moving the value out leaves the optional engaged, so without this reset every later
        // Update would deliver a result again.
        _pending.reset();
        if (_onResult) _onResult(result);
        return;
    }
    if (!_level) {
        auto* level = engine().FindObjectOfType<GameInput::ControlSlider>();
        if (!level) return;
        // A new level (or the same one again): its clock starts with its first frame.
        _level = level;
        _levelName = engine().scenes().GetActiveSceneName();
        _seconds = 0.0;
        _decided = false;
        _frameTimes.Clear();
        // Forgetting the last timestamp keeps the loading gap between two levels from being
        // counted as a frame.
        _lastFrame.reset();
        if (_onStarted) _onStarted(_levelName);
        return;
    }
    if (_decided) return;
    if (_logFrameTimes) {
        const auto now = std::chrono::steady_clock::now();
        if (_lastFrame) _frameTimes.Add(std::chrono::duration<double>(now - *_lastFrame).count());
        _lastFrame = now;
    }
    _seconds += engine().time().deltaTime;
    // The limit is tested after the frame's time is added, so the reported seconds can slightly
    // exceed it.
    if (_maxSeconds > 0.0 && _seconds >= _maxSeconds) Decide(LevelOutcome::Undecided);
}

void LevelReferee::Crossed(Player::TypeCharacter who) {
    Decide(who == Player::TypeCharacter::Player ? LevelOutcome::Win : LevelOutcome::Lose);
}

void LevelReferee::Fell() {
    Decide(LevelOutcome::Lose);
}

void LevelReferee::Decide(LevelOutcome outcome) {
    // Later events for the same level are dropped: if the boss crosses after the player, the win
    // stands. Events that arrive while no level is up are ignored too.
    if (!_level || _decided) return;
    _decided = true;
    LevelResult result{_levelName, outcome, _seconds};
    // The result is the run's output: on the terminal whatever the log's verbosity.
    std::printf("%s\n", result.Line().c_str());
    if (_logFrameTimes) std::printf("%s\n", _frameTimes.Line(_levelName).c_str());
    std::fflush(stdout);
    _pending = std::move(result);
}

}  // namespace Player::Autoplay
