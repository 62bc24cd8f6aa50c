#pragma once

#include <cstddef>
#include <deque>

#include "engine/core/Component.h"

namespace engine {

// Keeps frame-time, frame-rate and memory figures of the running game; the app draws them
// as an overlay when a window exists.
class PerformanceMonitor : public Component {
public:
    void Update() override;

    float AverageFrameTime() const;  // seconds, over the last second of frames
    float FramesPerSecond() const;
    std::size_t ResidentMemoryBytes() const { return _residentBytes; }

private:
    std::deque<float> _frameTimes;
    float _window = 0.0f;
    std::size_t _residentBytes = 0;
    int _framesSinceMemoryRead = 0;
};

// Resident memory of this process in bytes (0 when the system does not say).
std::size_t ReadResidentMemoryBytes();

}  // namespace engine
