/*
 * Gathers unscaled time each frame and, about twice a second, writes the monitor's averages into
 * the label as one line of text.
 */
#include "engine/ui/PerformanceMonitorLabel.h"

#include <fmt/format.h>

#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/PerformanceMonitor.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(engine::ui::PerformanceMonitorLabel)

namespace engine::ui {

void PerformanceMonitorLabel::Reflect(Reflector& r) {
    r.Field("_label", _label);
    r.Field("_monitor", _monitor);
}

void PerformanceMonitorLabel::Update() {
    _sinceRefresh += engine().time().unscaledDeltaTime;
    // The counter starts at 1.0, so the first update with both references set writes at once;
    // while either is missing, time keeps gathering.
    if (_sinceRefresh < 0.5f || !_label || !_monitor) return;
    _sinceRefresh = 0.0f;
    _label->SetText(
        fmt::format("{:.1f} ms   {:.0f} FPS   {:.0f} MB", _monitor->AverageFrameTime() * 1000.0f,
                    _monitor->FramesPerSecond(),
                    static_cast<double>(_monitor->ResidentMemoryBytes()) / (1024.0 * 1024.0)));
}

}  // namespace engine::ui
