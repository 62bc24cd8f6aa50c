/*
 * Runs the autoplay from choosing the first level to asking the engine to quit. The constructor or
 * Prepare picks that level, and Install then creates the referee and the player on one persistent
 * object. From there the referee drives everything: its start handler sets the player going, and
 * its result handler stops the player, stores the result and either moves the tour on, ends the
 * run or leaves the game to continue. The tour advances only when a result arrives.
 */
#include "game/player/autoplay/AutoplaySession.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "game/flow/states/GameStateMachine.h"
#include "game/flow/states/LoadProgressState.h"
#include "game/flow/states/LoadSceneState.h"
#include "game/flow/static_data/GameStaticData.h"
#include "game/player/autoplay/AutoplayPlayer.h"
#include "game/player/autoplay/LevelReferee.h"

namespace Player::Autoplay {

namespace {
const char* const GameStaticDataPath = "StaticData/GameStaticData";
}

AutoplaySession::AutoplaySession(engine::Engine& engine, AutoplayOptions options)
    : _engine(engine), _options(std::move(options)) {
    // The tour's first level must be chosen before the game reads the saved progress, or
    // a returning player's saved level would be played first and Level 1 never.
    if (_options.allLevels) {
        auto data = _engine.resources().Load<StaticData::GameStaticData>(GameStaticDataPath);
        if (data) _tour = data->Levels;
        if (!_tour.empty()) {
            Infrastructure::States::LoadProgressState::PlayFirst(_tour.front());
            // The game itself starts level 0 through PlayFirst, so the tour's own loading begins
            // at index 1.
            _tourNext = 1;
        }
    }
}

void AutoplaySession::Prepare(const AutoplayOptions& options) {
    if (!options.level.empty()) Infrastructure::States::LoadProgressState::PlayFirst(options.level);
}

void AutoplaySession::Install() {
    // Quitting here creates neither component, so StartAutoplay returns false afterwards.
    if (_options.allLevels && _tour.empty()) {
        engine::Debug::LogError("{}: Levels is empty; there is no level to play",
                                GameStaticDataPath);
        _engine.RequestQuit(2);
        return;
    }
    engine::GameObject* holder = _engine.CreateGameObject("Autoplay");
    _engine.DontDestroyOnLoad(*holder);
    auto* referee = holder->AddComponent<LevelReferee>();
    referee->SetMaxSeconds(_options.maxSeconds);
    referee->SetLogFrameTimes(_options.logFrameTimes);
    // Both handlers capture this session by bare pointer, so it must live for as long as the
    // referee can call them.
    referee->SetOnLevelStarted([this](const std::string& level) { LevelStarted(level); });
    referee->SetOnResult([this](const LevelResult& result) { Result(result); });
    _referee = referee;
    _player = holder->AddComponent<AutoplayPlayer>();
}

bool AutoplaySession::StartAutoplay() {
    auto* player = _player.Get();
    auto* referee = _referee.Get();
    if (!player || !referee) return false;
    // Before the level is up (a script that starts with it) the player waits for it.
    if (referee->InLevel() && referee->Decided()) return true;
    // The flag covers both cases: in an open level the player starts at once, and before one
    // LevelStarted sees the flag and starts it. The check above needs InLevel as well as Decided,
    // because Decided stays true after a level until the next one is found.
    _scriptAutoplay = true;
    if (referee->InLevel()) player->Play();
    return true;
}

bool AutoplaySession::AutoplayActive() const {
    return _scriptAutoplay;
}

void AutoplaySession::LevelStarted(const std::string& level) {
    engine::Debug::Log("Autoplay: level \"{}\" begins", level);
    if (_options.autoplay || _scriptAutoplay)
        if (auto* player = _player.Get()) player->Play();
}

void AutoplaySession::Result(const LevelResult& result) {
    if (auto* player = _player.Get()) player->Stop();
    // A script's request lasts for one result. With the autoplay option set, LevelStarted starts
    // the player again on the next level regardless.
    _scriptAutoplay = false;
    _results.push_back(result);
    // The tour is handled first, so endAfterResult has no effect while all levels are being
    // played.
    if (_options.allLevels) {
        PlayNextOfTour();
        return;
    }
    if (_options.endAfterResult) _engine.RequestQuit(0);
}

void AutoplaySession::PlayNextOfTour() {
    // With three levels, the first two results load indices 1 and 2. The third finds _tourNext at
    // 3, prints the summary and quits.
    if (_tourNext >= _tour.size()) {
        std::printf("%s\n", SummaryLine(_results).c_str());
        std::fflush(stdout);
        _engine.RequestQuit(0);
        return;
    }
    auto* machine =
        _engine.projectContainer().TryResolve<Infrastructure::States::GameStateMachine>();
    if (!machine) {
        engine::Debug::LogError("Autoplay: the game's state machine is missing; the tour ends");
        _engine.RequestQuit(2);
        return;
    }
    machine->Enter<Infrastructure::States::LoadSceneState, std::string>(_tour[_tourNext++]);
}

std::string AutoplaySession::SummaryLine(const std::vector<LevelResult>& results) {
    int wins = 0, losses = 0, undecided = 0;
    const LevelResult* slowest = nullptr;
    for (const LevelResult& r : results) {
        if (r.outcome == LevelOutcome::Win)
            ++wins;
        else if (r.outcome == LevelOutcome::Lose)
            ++losses;
        else
            ++undecided;
        // The strict comparison keeps the earlier level on a tie. With no results the pointer
        // stays null and the line ends after the counts.
        if (!slowest || r.seconds > slowest->seconds) slowest = &r;
    }
    std::string line = fmt::format("SUMMARY levels={} wins={} losses={} undecided={}",
                                   results.size(), wins, losses, undecided);
    if (slowest)
        line += fmt::format(" slowest=\"{}\" seconds={:.1f}", slowest->level, slowest->seconds);
    return line;
}

}  // namespace Player::Autoplay
