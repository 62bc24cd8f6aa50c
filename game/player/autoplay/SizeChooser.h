#pragma once

#include <span>

#include "game/player/autoplay/RoadHazard.h"

namespace Player::Autoplay {

// Chooses the slider value for the road ahead of a character at `z`: the nearest hazard
// within `lookAhead` decides, and the ones right after it narrow the choice as long as one
// value can satisfy them all (a beam after a cannon: stay small for both). A hazard that
// asks the opposite of the nearest waits until the nearest is behind. With nothing ahead
// the character rests at `restValue`.
class SizeChooser {
public:
    static float Choose(std::span<const RoadHazard> hazards, float z, float lookAhead,
                        float restValue);
};

}  // namespace Player::Autoplay
