#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace LevelBarUI {
class LevelModule;
}

// Where the running level stands in its group of five: the passed markers ticked, the
// current one highlighted with its number, the ones ahead numbered, and a yellow fill that
// grows to the current marker.
class LevelBar : public engine::Component {
public:
    static constexpr int GroupSize = 5;
    static constexpr float _yellowOffset = 0.25f;
    static constexpr float FillSeconds = 0.5f;
    static constexpr float PulseScale = 1.5f;
    static constexpr float PulseSeconds = 0.2f;

    // `level` is the running level number, 1 for the first level played.
    void SetLevelBar(int level);

    // The place of a level in its group, 1..5.
    static int PlaceInGroup(int level);

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    float SetYellowProgress(int levelNumberModel) const;
    void RememberNormalScales();

    std::vector<engine::Ref<LevelBarUI::LevelModule>> _levelModules;
    engine::Ref<engine::ui::Image> _yellowProgress;
    // Optional: a caption above the bar that reads "Level {0}".
    engine::Ref<engine::ui::Text> _levelTitle;
    std::vector<engine::Vector3> _normalScales;
    engine::Sequence _animation;
};
