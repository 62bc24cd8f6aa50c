#pragma once

#include <string>

namespace Player::Autoplay {

// A stretch of road where the character's size decides the outcome, as a player reads it:
// from where to where along the road (world z), which slider values get through, and the
// value a player would aim at (a clear size, not the edge of what passes).
struct RoadHazard {
    float zFrom = 0.0f;
    float zTo = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float preferred = 0.5f;
    std::string family;
};

}  // namespace Player::Autoplay
