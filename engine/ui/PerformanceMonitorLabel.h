#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class PerformanceMonitor;
}

namespace engine::ui {

class Text;

// Shows a performance monitor's figures in a label, refreshed a few times a second so the
// numbers stay readable.
class PerformanceMonitorLabel : public Component {
public:
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    Ref<Text> _label;
    Ref<PerformanceMonitor> _monitor;
    float _sinceRefresh = 1.0f;
};

}  // namespace engine::ui
