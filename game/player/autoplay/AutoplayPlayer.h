#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/autoplay/RoadHazard.h"
#include "game/player/autoplay/RoadReader.h"

namespace engine::ui {
class Slider;
}
namespace Player {
class PlayerScaler;
}

namespace Player::Autoplay {

// Plays a level as a person would: it looks at the road ahead of the character, chooses a
// size, and moves the level's size slider with a finger through the interface's pointer
// input, the path a real finger takes. What it sees reaches the finger a reaction time
// later, and the finger drags at a finite speed, so a level it wins is a level a player
// can win. It sits on an object that outlives the levels and plays each level it finds
// until stopped.
class AutoplayPlayer : public engine::Component {
public:
    // A quick but human reaction, and a drag across the whole slider in 0.4 s.
    static constexpr float ReactionSeconds = 0.18f;
    static constexpr float DragSpeed = 2.5f;  // slider values per second
    // How far ahead the road is read: the reaction, the drag and the size settling take
    // about a second at running speed; a little more leaves room.
    static constexpr float LookAheadSeconds = 1.35f;
    static constexpr float LookAheadExtra = 1.5f;  // metres, whatever the speed
    // With nothing ahead: a middle size, one short drag from either end. On a boss level
    // the runner keeps large: at the line a larger body reaches the finish first.
    static constexpr float RestValue = 0.45f;
    static constexpr float BossRestValue = 1.0f;
    // The finger's pointer id, apart from the scripts' one.
    static constexpr int PointerId = 11;

    bool IsPlaying() const { return _playing; }
    // Takes the slider from the next frame on (a new level, or again after Stop).
    void Play();
    // Lifts the finger and leaves the slider alone.
    void Stop();

    // The value the finger is heading for and where it is, for tests and logs.
    float Goal() const { return _goal; }
    float FingerValue() const { return _finger; }

    void Update() override;
    void OnDestroy() override;

private:
    struct Seen {
        double time;
        float value;
    };
    bool FindLevel();
    float ChooseNow();
    void MoveFinger(float dt);
    void Release();

    bool _playing = false;
    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<PlayerScaler> _character;
    bool _bossLevel = false;
    std::optional<RoadReader> _reader;
    std::vector<RoadHazard> _hazards;
    float _hazardsAge = 0.0f;
    std::deque<Seen> _seen;
    float _goal = 0.0f;
    float _finger = 0.0f;
    bool _down = false;
    bool _moved = false;
};

}  // namespace Player::Autoplay
