#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/TypeCharacter.h"
#include "game/player/autoplay/LevelFrameTimes.h"
#include "game/player/autoplay/LevelResult.h"

namespace GameInput {
class ControlSlider;
}

namespace Player::Autoplay {

// Watches each level the game plays and tells how it ended, once: the first crossing of the
// finish or the first fall decides it, as it decides the level's screens; a level still
// open after the time limit is "undecided" (a character held up by a wall is never decided
// by the game itself). A level is a scene with the size slider; time is game time from its
// first frame. It sits on an
// object that outlives the levels.
class LevelReferee : public engine::Component {
public:
    using ResultHandler = std::function<void(const LevelResult&)>;
    using StartHandler = std::function<void(const std::string& level)>;

    // 0: no limit.
    void SetMaxSeconds(double seconds) { _maxSeconds = seconds; }
    void SetOnResult(ResultHandler handler) { _onResult = std::move(handler); }
    void SetOnLevelStarted(StartHandler handler) { _onStarted = std::move(handler); }
    // Windowed runs: a FRAMES line after each RESULT line with the level's frame times (wall
    // time from one frame to the next, from its second frame to its decision).
    void SetLogFrameTimes(bool on) { _logFrameTimes = on; }

    bool InLevel() const { return _level.Get() != nullptr; }
    bool Decided() const { return _decided; }
    const std::string& LevelName() const { return _levelName; }
    double Seconds() const { return _seconds; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Crossed(Player::TypeCharacter who);
    void Fell();
    void Decide(LevelOutcome outcome);

    engine::Ref<GameInput::ControlSlider> _level;
    std::string _levelName;
    double _seconds = 0.0;
    double _maxSeconds = 0.0;
    bool _decided = false;
    std::optional<LevelResult> _pending;
    bool _subscribed = false;
    bool _logFrameTimes = false;
    LevelFrameTimes _frameTimes;
    std::optional<std::chrono::steady_clock::time_point> _lastFrame;
    ResultHandler _onResult;
    StartHandler _onStarted;
};

}  // namespace Player::Autoplay
