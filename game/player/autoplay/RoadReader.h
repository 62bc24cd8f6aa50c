#pragma once

#include <vector>

#include "game/player/autoplay/RoadHazard.h"

namespace engine {
class Engine;
}

namespace Player::Autoplay {

// Reads the road of the running level the way a player sees it: every obstacle still in
// play becomes a hazard with the sizes that get through it, taken from the obstacle's own
// authored thresholds and converted to slider values over the character's size range.
class RoadReader {
public:
    // Room kept from a threshold, in slider values, so that a size still settling after a
    // drag does not sit on the edge.
    static constexpr float Margin = 0.06f;
    // The largest character's half width (0.35 × 2.2) plus a step: a hazard counts from
    // where the character's front reaches it to where its back has left it.
    static constexpr float BodyReach = 0.9f;

    RoadReader(float minScale, float maxScale) : _minScale(minScale), _maxScale(maxScale) {}

    // The slider value that gives `scale` (outside 0..1 when the size range cannot reach it).
    float ValueForScale(float scale) const;

    std::vector<RoadHazard> Read(engine::Engine& engine) const;

private:
    float _minScale;
    float _maxScale;
};

}  // namespace Player::Autoplay
