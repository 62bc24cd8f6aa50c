#include "game/player/autoplay/LevelFrameTimes.h"

#include <fmt/format.h>

#include <algorithm>

namespace Player::Autoplay {

LevelFrameTimes::Summary LevelFrameTimes::Summarize() const {
    Summary summary;
    summary.frames = _seconds.size();
    if (_seconds.empty()) return summary;
    std::vector<double> sorted = _seconds;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    // Nearest rank, ceil(0.95 n) in whole numbers (0.95 has no exact double): the smallest
    // time that at least 95 % of the frames do not exceed.
    const std::size_t rank = (95 * n + 99) / 100;
    summary.medianMs = median * 1000.0;
    summary.p95Ms = sorted[rank - 1] * 1000.0;
    summary.maxMs = sorted.back() * 1000.0;
    return summary;
}

std::string LevelFrameTimes::Line(const std::string& level) const {
    const Summary s = Summarize();
    return fmt::format("FRAMES level=\"{}\" frames={} median_ms={:.1f} p95_ms={:.1f} max_ms={:.1f}",
                       level, s.frames, s.medianMs, s.p95Ms, s.maxMs);
}

}  // namespace Player::Autoplay
