/*
 * Sweeps an arrow along x between the left edge of the first zone and the right edge of the last,
 * and reads the multiplier of the zone it stands in. StartArrow runs the sweep as a coroutine and
 * StopArrow ends it without moving the arrow, so GetValue still reads the place where it stopped.
 */
#include "game/ui/win/WinScreenGame.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"

ENGINE_REGISTER_COMPONENT(WinScreenGame::WinScreenGame)

namespace WinScreenGame {

void WinScreenGame::Reflect(engine::Reflector& r) {
    r.Field("_partsOfScale", _partsOfScale);
    r.Field("_arrow", _arrow);
    r.Field("_speedArrow", _speedArrow);
}

// With zones (-2, 0, 2) and (0, 2, 3), x = 0 lies in the first zone only and gives 2, x = 1 gives
// 3 and x = 2.5 gives 0.
float WinScreenGame::ValueAt(float x, const std::vector<engine::Vector3>& zones) {
    float value = 0.0f;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const engine::Vector3& zone = zones[i];
        const bool inside = i == 0 ? zone.x <= x && x <= zone.y : zone.x < x && x <= zone.y;
        if (inside) value = zone.z;
    }
    return value;
}

float WinScreenGame::GetValue() const {
    const engine::Transform* arrow = _arrow.Get();
    return arrow ? ValueAt(arrow->localPosition().x, _partsOfScale) : 0.0f;
}

void WinScreenGame::StartArrow() {
    // One sweep at a time, even if the screen is shown again before the last one ended.
    StopArrow();
    // MoveArrow reads front() and back(), which an empty vector does not have.
    if (_partsOfScale.empty() || !_arrow) {
        engine::Debug::LogWarning(
            "WinScreenGame on {}: the arrow needs an _arrow and at least one zone",
            gameObject().transform().Path());
        return;
    }
    _moveArrow = StartCoroutine(MoveArrow());
}

void WinScreenGame::StopArrow() {
    if (_moveArrow.IsValid()) StopCoroutine(_moveArrow);
    _moveArrow.Reset();
}

engine::Routine WinScreenGame::MoveArrow() {
    const float ends[2] = {_partsOfScale.front().x, _partsOfScale.back().y};
    // This is the time of one crossing, so a larger value makes a slower arrow.
    const float duration = _speedArrow;
    for (;;) {
        for (float end : ends) {
            engine::Transform* arrow = _arrow.Get();
            if (!arrow) co_return;
            // Each crossing begins where the arrow stands. After a restart the first one goes from
            // there to the left edge and takes the full duration, however short the way.
            const float start = arrow->localPosition().x;
            float elapsed = 0.0f;
            while (elapsed < duration) {
                elapsed += engine().time().deltaTime;
                const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
                if (!(arrow = _arrow.Get())) co_return;
                engine::Vector3 p = arrow->localPosition();
                p.x = start + (end - start) * t;
                arrow->SetLocalPosition(p);
                co_await engine::NextFrame{};
            }
            if (!(arrow = _arrow.Get())) co_return;
            engine::Vector3 p = arrow->localPosition();
            p.x = end;
            arrow->SetLocalPosition(p);
        }
    }
}

}  // namespace WinScreenGame
