/*
 * Lays out a level's group on a row of markers and animates the way to the current one.
 * SetLevelBar turns the level into a place in the group, which picks the current marker and the
 * fill's target. The sequence then fills the bar and pulses that marker, while the others get
 * their looks at once.
 */
#include "game/ui/level_bar/LevelBar.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UITweens.h"
#include "game/ui/level_bar/LevelModule.h"

ENGINE_REGISTER_COMPONENT(LevelBar)

void LevelBar::Reflect(engine::Reflector& r) {
    r.Field("_levelModules", _levelModules);
    r.Field("_yellowProgress", _yellowProgress);
    r.Field("_levelTitle", _levelTitle);
}

void LevelBar::Awake() {
    RememberNormalScales();
}

void LevelBar::OnDestroy() {
    _animation.Kill();
}

void LevelBar::RememberNormalScales() {
    _normalScales.clear();
    // A missing marker still gets an entry, so both lists share the same indexes.
    for (const auto& module : _levelModules)
        _normalScales.push_back(module ? module->transform().localScale() : engine::Vector3(1.0f));
}

// Level 7 gives 2, and level 10 gives 5 because a zero remainder means the last place. Level -1
// gives 4.
int LevelBar::PlaceInGroup(int level) {
    const int place = level % GroupSize;
    // A negative remainder only comes from a broken record; count it from the group's end.
    if (place < 0) return place + GroupSize;
    return place == 0 ? GroupSize : place;
}

// Places 1, 3 and 5 give 0, 0.5 and 1, a full bar at the last marker.
float LevelBar::SetYellowProgress(int levelNumberModel) const {
    return _yellowOffset * static_cast<float>(levelNumberModel - 1);
}

void LevelBar::SetLevelBar(int level) {
    gameObject().SetActive(true);
    if (_normalScales.size() != _levelModules.size()) RememberNormalScales();
    // A bar shown again before its last pulse ended starts from the markers' normal size.
    _animation.Kill();
    for (std::size_t i = 0; i < _levelModules.size(); ++i)
        if (auto* module = _levelModules[i].Get())
            module->transform().SetLocalScale(_normalScales[i]);

    if (auto* title = _levelTitle.Get()) title->SetText("Level " + std::to_string(level));

    const int count = static_cast<int>(_levelModules.size());
    const int k = PlaceInGroup(level);
    // The place is at least 1, so only the upper end needs checking.
    LevelBarUI::LevelModule* current = k - 1 < count ? _levelModules[k - 1].Get() : nullptr;
    if (!current)
        engine::Debug::LogWarning("LevelBar on {}: no marker {} in _levelModules (it has {})",
                                  gameObject().transform().Path(), k, count);
    // The last marker is never given a number, here or in the loop below.
    if (current && k != count) current->ChangeModuleText(std::to_string(level));

    const float target = SetYellowProgress(k);
    engine::ui::Image* fill = _yellowProgress.Get();
    // At the first place there is nothing to fill, so the bar is emptied and the marker
    // highlighted without waiting for the animation.
    if (target == 0.0f) {
        if (fill) fill->SetFillAmount(0.0f);
        if (current) current->ShowCurrent();
    }

    _animation = engine::Tweens::Sequence(engine());
    if (fill) _animation.Append(engine::ui::FillAmountTo(*fill, target, FillSeconds));
    if (current) {
        engine::Transform& place = current->transform();
        const engine::Vector3 normal = _normalScales[k - 1];
        engine::Ref<LevelBarUI::LevelModule> marker(current);
        // The highlight switches on at the peak of the pulse, 0.7 seconds in when there is a fill:
        // 0.5 to fill and 0.2 to grow.
        _animation.Append(engine::ScaleTo(place, normal * PulseScale, PulseSeconds))
            .AppendCallback([marker] {
                if (auto* m = marker.Get()) m->ShowCurrent();
            })
            .Append(engine::ScaleTo(place, normal, PulseSeconds));
    }

    // For level 7 with five markers, the third and fourth read 8 and 9. The current marker is
    // passed over, as the steps above handle it.
    int shown = level;
    for (int a = 0; a < count; ++a) {
        LevelBarUI::LevelModule* module = _levelModules[a].Get();
        if (!module) continue;
        if (a < k - 1) {
            module->ShowPassed();
        } else if (a >= k) {
            if (a != count - 1) module->ChangeModuleText(std::to_string(++shown));
            module->ShowAhead();
        }
    }
}
