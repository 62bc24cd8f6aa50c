#include "game/player/autoplay/RoadReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "game/level/obstacles/abyss/Abyss.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/level/obstacles/bricks/BrickWall.h"
#include "game/level/obstacles/cannon/CannonHeight.h"
#include "game/level/obstacles/fan/Fan.h"
#include "game/level/obstacles/glove/BoxingGloveHeight.h"
#include "game/level/obstacles/moving/MovingObstacle.h"
#include "game/level/obstacles/plonko/Plonko.h"
#include "game/level/obstacles/track/Track.h"

namespace Player::Autoplay {

namespace {

// The character's height is 1.8 × its scale (its capsule grows from the feet up).
constexpr float CharacterHeightPerScale = 1.8f;
// A cannonball's radius over its centre, and the glove's drop below the column's top.
constexpr float CannonBallUndersideOverHeight = 0.25f;
constexpr float GloveUndersideBelowHeight = 2.05f;
// The two-armed obstacle's arms pass above a character up to about a third of the slider.
constexpr float ArmsMaxValue = 0.22f;
// Along the road a cannonball, a glove or an arm is about this deep around its post.
constexpr float SweepHalfDepth = 0.8f;

struct ZRange {
    float from = std::numeric_limits<float>::max();
    float to = std::numeric_limits<float>::lowest();
    bool Empty() const { return from > to; }
    void Add(float z) {
        from = std::min(from, z);
        to = std::max(to, z);
    }
};

// How far along z the colliders of an object and its children reach.
ZRange ColliderReach(const engine::GameObject& object) {
    ZRange range;
    for (auto* box : object.GetComponentsInChildren<engine::BoxCollider>()) {
        const engine::Transform& t = box->transform();
        const engine::Vector3 c = box->center();
        const engine::Vector3 h = box->size() * 0.5f;
        for (int i = 0; i < 8; ++i) {
            engine::Vector3 corner{c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y),
                                   c.z + ((i & 4) ? h.z : -h.z)};
            range.Add(t.TransformPoint(corner).z);
        }
    }
    for (auto* sphere : object.GetComponentsInChildren<engine::SphereCollider>()) {
        const engine::Transform& t = sphere->transform();
        const engine::Vector3 s = t.lossyScale();
        const float r = sphere->radius() * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        const float z = t.TransformPoint(sphere->center()).z;
        range.Add(z - r);
        range.Add(z + r);
    }
    return range;
}

RoadHazard Around(ZRange range, float minValue, float maxValue, float preferred,
                  const char* family) {
    return RoadHazard{range.from - RoadReader::BodyReach,
                      range.to + RoadReader::BodyReach,
                      minValue,
                      maxValue,
                      preferred,
                      family};
}

ZRange AroundPost(const engine::GameObject& object) {
    ZRange range;
    const float z = object.transform().position().z;
    range.Add(z - SweepHalfDepth);
    range.Add(z + SweepHalfDepth);
    return range;
}

}  // namespace

float RoadReader::ValueForScale(float scale) const {
    const float span = _maxScale - _minScale;
    if (span <= 0.0f) return 0.0f;
    return (scale - _minScale) / span;
}

std::vector<RoadHazard> RoadReader::Read(engine::Engine& engine) const {
    std::vector<RoadHazard> hazards;
    auto add = [&hazards](ZRange range, RoadHazard hazard) {
        if (!range.Empty()) hazards.push_back(std::move(hazard));
    };

    for (auto* beam : engine.FindObjectsOfType<Obstacles::Beam::Beam>()) {
        ZRange r = ColliderReach(beam->gameObject());
        const float hi = ValueForScale(beam->MinScale()) - Margin;
        add(r, Around(r, 0.0f, hi, 0.0f, "beam"));
    }
    for (auto* wall : engine.FindObjectsOfType<Obstacles::Brick_Wall::BrickWall>()) {
        if (wall->IsDestroyed()) continue;
        ZRange r = ColliderReach(wall->gameObject());
        const float lo = ValueForScale(wall->DestroyScale()) + Margin;
        add(r, Around(r, lo, 1.0f, std::min(1.0f, lo + 0.25f), "wall"));
    }
    for (auto* figure : engine.FindObjectsOfType<Obstacles::PlonkoObstacles::Plonko>()) {
        if (figure->IsBroken()) continue;
        ZRange r = ColliderReach(figure->gameObject());
        const float lo = ValueForScale(figure->DestroyScale()) + Margin;
        add(r, Around(r, lo, 1.0f, std::min(1.0f, lo + 0.25f), "figure"));
    }
    for (auto* fan : engine.FindObjectsOfType<Obstacles::Fan>()) {
        ZRange r = ColliderReach(fan->gameObject());
        add(r, Around(r, 0.0f, 0.1f, 0.0f, "fan"));
    }
    for (auto* abyss : engine.FindObjectsOfType<Obstacles::Abyss>()) {
        ZRange r = ColliderReach(abyss->gameObject());
        add(r, Around(r, 0.0f, 0.1f, 0.0f, "abyss"));
    }
    for (auto* cannon : engine.FindObjectsOfType<Obstacles::Cannon::CannonHeight>()) {
        const float underside = cannon->Height() + CannonBallUndersideOverHeight;
        const float hi = ValueForScale(underside / CharacterHeightPerScale) - Margin;
        ZRange r = AroundPost(cannon->gameObject());
        add(r, Around(r, 0.0f, std::max(hi, 0.0f), 0.0f, "cannon"));
    }
    for (auto* glove : engine.FindObjectsOfType<Obstacles::BoxingGloves::BoxingGloveHeight>()) {
        const float underside = glove->Height() - GloveUndersideBelowHeight;
        const float hi = ValueForScale(underside / CharacterHeightPerScale) - Margin;
        ZRange r = AroundPost(glove->gameObject());
        add(r, Around(r, 0.0f, std::max(hi, 0.0f), 0.0f, "glove"));
    }
    for (auto* arms : engine.FindObjectsOfType<Obstacles::MovingObstacle>()) {
        ZRange r = AroundPost(arms->gameObject());
        add(r, Around(r, 0.0f, ArmsMaxValue, 0.0f, "arms"));
    }
    for (auto* track : engine.FindObjectsOfType<Obstacles::Track::Track>()) {
        if (!track->IsHeavy() || track->ThrowCompleted()) continue;
        ZRange r = ColliderReach(track->gameObject());
        add(r, Around(r, 0.5f, 1.0f, 1.0f, "track"));
    }
    return hazards;
}

}  // namespace Player::Autoplay
