#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Player::Autoplay {

// The frame times of one level as the player saw them, summed up when the level is decided:
// how many frames, the median, the 95th percentile (nearest rank: the time 95 % of the frames
// stayed within) and the longest.
class LevelFrameTimes {
public:
    struct Summary {
        std::size_t frames = 0;
        double medianMs = 0.0;
        double p95Ms = 0.0;
        double maxMs = 0.0;
    };

    void Clear() { _seconds.clear(); }
    void Add(double seconds) { _seconds.push_back(seconds); }
    std::size_t Count() const { return _seconds.size(); }

    // All zero when no frame was added.
    Summary Summarize() const;
    // FRAMES level="Level 3" frames=1520 median_ms=16.7 p95_ms=18.2 max_ms=41.0
    std::string Line(const std::string& level) const;

private:
    std::vector<double> _seconds;
};

}  // namespace Player::Autoplay
