/*
 * Narrows a slider range hazard by hazard, nearest first, and returns the nearest one's preferred
 * value held inside what is left.
 */
#include "game/player/autoplay/SizeChooser.h"

#include <algorithm>
#include <vector>

namespace Player::Autoplay {

float SizeChooser::Choose(std::span<const RoadHazard> hazards, float z, float lookAhead,
                          float restValue) {
    std::vector<const RoadHazard*> ahead;
    for (const RoadHazard& h : hazards)
        if (h.zTo >= z && h.zFrom <= z + lookAhead) ahead.push_back(&h);
    if (ahead.empty()) return std::clamp(restValue, 0.0f, 1.0f);
    std::stable_sort(ahead.begin(), ahead.end(),
                     [](const RoadHazard* a, const RoadHazard* b) { return a->zFrom < b->zFrom; });

    float lo = ahead.front()->minValue;
    float hi = ahead.front()->maxValue;
    for (std::size_t i = 1; i < ahead.size(); ++i) {
        const float nextLo = std::max(lo, ahead[i]->minValue);
        const float nextHi = std::min(hi, ahead[i]->maxValue);
        // Stops before the range is changed: 0 to 0.44 followed by 0.56 to 1 stays 0 to 0.44.
        if (nextLo > nextHi) break;
        lo = nextLo;
        hi = nextHi;
    }
    // A range that leaves the slider (a wall no size breaks) asks for its nearest end.
    lo = std::clamp(lo, 0.0f, 1.0f);
    hi = std::clamp(hi, lo, 1.0f);
    return std::clamp(ahead.front()->preferred, lo, hi);
}

}  // namespace Player::Autoplay
