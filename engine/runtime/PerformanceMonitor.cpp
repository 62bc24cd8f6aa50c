/*
 * Keeps a sliding window of about one second of unscaled frame times, from which the averages are
 * derived, and samples the process's resident memory now and then.
 */
#include "engine/runtime/PerformanceMonitor.h"

#include <unistd.h>

#include <fstream>

#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/Engine.h"

ENGINE_REGISTER_COMPONENT(engine::PerformanceMonitor)

namespace engine {

void PerformanceMonitor::Update() {
    float dt = engine().time().unscaledDeltaTime;
    _frameTimes.push_back(dt);
    _window += dt;
    // The newest frame always stays, so after a single 2 s frame the average is 2 and the rate
    // 0.5.
    while (_window > 1.0f && _frameTimes.size() > 1) {
        _window -= _frameTimes.front();
        _frameTimes.pop_front();
    }
    // Reading /proc costs a system call: a few times a second is plenty.
    if (++_framesSinceMemoryRead >= 30 || _residentBytes == 0) {
        _framesSinceMemoryRead = 0;
        _residentBytes = ReadResidentMemoryBytes();
    }
}

float PerformanceMonitor::AverageFrameTime() const {
    return _frameTimes.empty() ? 0.0f : _window / static_cast<float>(_frameTimes.size());
}

float PerformanceMonitor::FramesPerSecond() const {
    float average = AverageFrameTime();
    return average > 0 ? 1.0f / average : 0.0f;
}

std::size_t ReadResidentMemoryBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    if (!(statm >> total >> resident)) return 0;
    // The kernel counts in pages: 1000 pages of 4096 bytes make 4096000.
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace engine
