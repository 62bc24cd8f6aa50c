#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/player/autoplay/LevelResult.h"

namespace engine {
class Engine;
}

namespace Player::Autoplay {

class AutoplayPlayer;
class LevelReferee;

struct AutoplayOptions {
    bool autoplay = false;        // the autoplay player takes the slider of every level
    std::string level;            // played first instead of the saved level
    bool allLevels = false;       // the whole level list in play order, then the run ends
    double maxSeconds = 0.0;      // a level still open after this much game time is undecided
    bool endAfterResult = false;  // the run ends after the first level's result
    bool logFrameTimes = false;   // a FRAMES line with each result (windowed runs)
};

// Wires a run that reports its levels: a referee that prints each level's result, the
// autoplay player when asked for, the first level, the tour of the whole list with its
// summary, and the end of the run. Made by the runner before the game starts (the tour's first
// level is chosen then) and installed once it has started.
class AutoplaySession {
public:
    AutoplaySession(engine::Engine& engine, AutoplayOptions options);

    // The choices that must be made before the first scene loads (the first level).
    static void Prepare(const AutoplayOptions& options);
    // Puts the referee and the player on an object that outlives the levels.
    void Install();

    // A script's "autoplay": the player takes the slider until the current level (or the
    // next, when none is up yet) is decided. False when the session is not installed.
    bool StartAutoplay();
    bool AutoplayActive() const;

    const std::vector<LevelResult>& Results() const { return _results; }
    // SUMMARY levels=20 wins=20 losses=0 undecided=0 slowest="Level 7" seconds=48.2
    static std::string SummaryLine(const std::vector<LevelResult>& results);

private:
    void LevelStarted(const std::string& level);
    void Result(const LevelResult& result);
    void PlayNextOfTour();

    engine::Engine& _engine;
    AutoplayOptions _options;
    engine::Ref<AutoplayPlayer> _player;
    engine::Ref<LevelReferee> _referee;
    std::vector<std::string> _tour;
    std::size_t _tourNext = 0;
    std::vector<LevelResult> _results;
    bool _scriptAutoplay = false;
};

}  // namespace Player::Autoplay
