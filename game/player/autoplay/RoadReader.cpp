/*
 * Turns the obstacles in the loaded scenes into road hazards, each a stretch of z with the slider
 * values that get through. The first read walks the scenes and keeps a list of obstacles grouped
 * by kind; later reads go over that list, ask each obstacle whether it still counts and convert
 * its thresholds to slider values. The reach of the colliders is cached and measured again only
 * when a transform has changed. Forget drops the list, so the next read searches anew.
 */
#include "game/player/autoplay/RoadReader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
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

// The changes of the transforms from `from` up to and including `top`. Change counts only
// grow, so any change on the way makes the sum grow.
std::uint64_t ChangesUpTo(const engine::Transform& from, const engine::Transform& top) {
    std::uint64_t sum = 0;
    for (const engine::Transform* t = &from; t; t = t->parent()) {
        sum += t->changeCount();
        // Ends after counting `top` itself. Movement of anything above `top` does not show in the
        // sum; SamePlace catches that by comparing the world placement.
        if (t == &top) break;
    }
    return sum;
}

}  // namespace

// An empty range holds the largest float in `from` and the lowest in `to`, so the first Add sets
// both ends to `z`.
void RoadReader::ZRange::Add(float z) {
    from = std::min(from, z);
    to = std::max(to, z);
}

// Linear over the size range: with sizes 0.5 to 2.2, a scale of 1.35 gives 0.85 / 1.7 = 0.5.
float RoadReader::ValueForScale(float scale) const {
    const float span = _maxScale - _minScale;
    // A size range without width would divide by zero, so every scale maps to 0.
    if (span <= 0.0f) return 0.0f;
    return (scale - _minScale) / span;
}

// The cached reaches go with the obstacles that hold them, while the count of measurements runs
// on.
void RoadReader::Forget() {
    _obstacles.clear();
    _found = false;
}

void RoadReader::Consider(engine::GameObject& object, std::vector<Obstacle> (&byKind)[KindCount]) {
    // An object about to be destroyed is skipped together with its children.
    if (object.IsDestroyRequested()) return;
    for (const auto& owned : object.components()) {
        engine::Component* c = owned.get();
        auto put = [&](Kind kind) {
            Obstacle o;
            o.kind = kind;
            o.component = engine::Ref<engine::Component>(c);
            byKind[static_cast<int>(kind)].push_back(std::move(o));
        };
        // Separate tests, not a chain: each component is checked against every kind, and an object
        // carrying two obstacle components yields two entries.
        if (c->As<Obstacles::Beam::Beam>()) put(Kind::Beam);
        if (c->As<Obstacles::Brick_Wall::BrickWall>()) put(Kind::Wall);
        if (c->As<Obstacles::PlonkoObstacles::Plonko>()) put(Kind::Figure);
        if (c->As<Obstacles::Fan>()) put(Kind::Fan);
        if (c->As<Obstacles::Abyss>()) put(Kind::Abyss);
        if (c->As<Obstacles::Cannon::CannonHeight>()) put(Kind::Cannon);
        if (c->As<Obstacles::BoxingGloves::BoxingGloveHeight>()) put(Kind::Glove);
        if (c->As<Obstacles::MovingObstacle>()) put(Kind::Arms);
        if (c->As<Obstacles::Track::Track>()) put(Kind::Track);
    }
    for (const auto& child : object.children()) Consider(*child, byKind);
}

// Collecting into one bucket per kind and joining them afterwards gives the order by kind that
// Read promises, while each bucket keeps the order of the walk.
void RoadReader::Find(engine::Engine& engine) {
    // Switched off objects too: one switched on later is then already known.
    std::vector<Obstacle> byKind[KindCount];
    for (const auto& scene : engine.scenes().loadedScenes())
        for (const auto& root : scene->roots()) Consider(*root, byKind);
    for (const auto& root : engine.scenes().dontDestroyScene().roots()) Consider(*root, byKind);

    _obstacles.clear();
    for (auto& kind : byKind)
        for (Obstacle& o : kind) _obstacles.push_back(std::move(o));
    _found = true;
}

// Compares the world placement with the one stored by Measure, so a moved parent above the
// obstacle is noticed too. The component must still be alive, because the reference is used
// unchecked; Read tests that first.
bool RoadReader::SamePlace(const Obstacle& obstacle) const {
    const engine::Transform& top = obstacle.component.Get()->transform();
    return top.position() == obstacle.position && top.rotation() == obstacle.rotation &&
           top.lossyScale() == obstacle.scale;
}

// Gives the world z span of one collider. A collider that is neither a box nor a sphere gives an
// empty range, which Reach leaves out.
RoadReader::ZRange RoadReader::PartReach(const engine::Collider& collider) {
    ZRange range;
    const engine::Transform& t = collider.transform();
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        const engine::Matrix4 toWorld = t.localToWorldMatrix();
        const engine::Vector3 c = box->center();
        const engine::Vector3 h = box->size() * 0.5f;
        // The bits of `i` pick the sign on each axis: 5 takes +x, -y, +z. All eight corners are
        // tried because in a rotated box any of them may lie furthest along z.
        for (int i = 0; i < 8; ++i) {
            const engine::Vector4 corner{c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y),
                                         c.z + ((i & 4) ? h.z : -h.z), 1.0f};
            range.Add(engine::Vector3(toWorld * corner).z);
        }
    } else if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        const engine::Vector3 s = t.lossyScale();
        // The largest scale axis sets the radius: 0.5 under a scale of (1, -3, 2) becomes 1.5.
        const float r = sphere->radius() * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        const float z = t.TransformPoint(sphere->center()).z;
        range.Add(z - r);
        range.Add(z + r);
    }
    return range;
}

void RoadReader::Measure(Obstacle& obstacle) {
    ++_reachesMeasured;
    const engine::GameObject& object = obstacle.component.Get()->gameObject();
    const engine::Transform& top = object.transform();
    obstacle.parts.clear();
    auto add = [&](const engine::Collider& collider) {
        // The change sum is stored beside the reach, so a different sum later means that this
        // reach is out of date.
        obstacle.parts.push_back(
            {engine::Ref<engine::Collider>(const_cast<engine::Collider*>(&collider)),
             ChangesUpTo(collider.transform(), top), PartReach(collider)});
    };
    for (auto* box : object.GetComponentsInChildren<engine::BoxCollider>()) add(*box);
    for (auto* sphere : object.GetComponentsInChildren<engine::SphereCollider>()) add(*sphere);
    obstacle.position = top.position();
    obstacle.rotation = top.rotation();
    obstacle.scale = top.lossyScale();
    obstacle.measured = true;
}

void RoadReader::MeasureMovedParts(Obstacle& obstacle) {
    const engine::Transform& top = obstacle.component.Get()->transform();
    for (Part& part : obstacle.parts) {
        const engine::Collider* collider = part.collider.Get();
        if (!collider) {
            // A vanished collider makes the list stale, so the whole obstacle is measured again.
            // Measure refills the vector this loop runs over, so the return has to follow at once.
            Measure(obstacle);
            return;
        }
        const std::uint64_t changes = ChangesUpTo(collider->transform(), top);
        if (changes == part.changes) continue;
        part.changes = changes;
        part.reach = PartReach(*collider);
    }
}

RoadReader::ZRange RoadReader::Reach(Obstacle& obstacle) {
    // `measured` is needed besides the comparison: a new obstacle whose placement equals the
    // default values would otherwise pass as measured and report an empty reach.
    if (!obstacle.measured || !SamePlace(obstacle))
        Measure(obstacle);
    else
        MeasureMovedParts(obstacle);
    ZRange range;
    for (const Part& part : obstacle.parts)
        if (!part.reach.Empty()) {
            range.Add(part.reach.from);
            range.Add(part.reach.to);
        }
    return range;
}

// Fills `hazard` and returns true only for an obstacle in play that has a reach; otherwise
// `hazard` is left untouched.
bool RoadReader::Read(Obstacle& obstacle, RoadHazard& hazard) {
    engine::Component* component = obstacle.component.Get();
    if (!component || component->IsDestroyRequested()) return false;
    const engine::GameObject& object = component->gameObject();
    if (object.IsDestroyRequested() || !object.activeInHierarchy()) return false;

    auto around = [&hazard](ZRange range, float minValue, float maxValue, float preferred,
                            const char* family) {
        if (range.Empty()) return false;
        // Widens the range by the character's body: a post at z 10 sweeps 9.2 to 10.8 and counts
        // as a hazard from 8.3 to 11.7.
        hazard = RoadHazard{
            range.from - BodyReach, range.to + BodyReach, minValue, maxValue, preferred, family};
        return true;
    };
    auto aroundPost = [&object]() {
        ZRange range;
        const float z = object.transform().position().z;
        range.Add(z - SweepHalfDepth);
        range.Add(z + SweepHalfDepth);
        return range;
    };

    switch (obstacle.kind) {
        case Kind::Beam: {
            auto* beam = component->As<Obstacles::Beam::Beam>();
            // With sizes 0.5 to 2.2, a MinScale of 1.35 is slider value 0.5, and the margin lowers
            // the limit to 0.44.
            const float hi = ValueForScale(beam->MinScale()) - Margin;
            return around(Reach(obstacle), 0.0f, hi, 0.0f, "beam");
        }
        case Kind::Wall: {
            auto* wall = component->As<Obstacles::Brick_Wall::BrickWall>();
            if (wall->IsDestroyed()) return false;
            // A threshold at 0.5 asks for at least 0.56 and aims at 0.81. For a wall beyond the
            // size range `lo` passes 1, which SizeChooser brings back to 1.
            const float lo = ValueForScale(wall->DestroyScale()) + Margin;
            return around(Reach(obstacle), lo, 1.0f, std::min(1.0f, lo + 0.25f), "wall");
        }
        case Kind::Figure: {
            auto* figure = component->As<Obstacles::PlonkoObstacles::Plonko>();
            if (figure->IsBroken()) return false;
            const float lo = ValueForScale(figure->DestroyScale()) + Margin;
            return around(Reach(obstacle), lo, 1.0f, std::min(1.0f, lo + 0.25f), "figure");
        }
        case Kind::Fan:
            return around(Reach(obstacle), 0.0f, 0.1f, 0.0f, "fan");
        case Kind::Abyss:
            return around(Reach(obstacle), 0.0f, 0.1f, 0.0f, "abyss");
        case Kind::Cannon: {
            auto* cannon = component->As<Obstacles::Cannon::CannonHeight>();
            // The character passes while its height stays under the ball: Height 2.18 puts the
            // underside at 2.43, which is scale 1.35. A limit below 0 is raised to 0, so the
            // smallest size is still asked for.
            const float underside = cannon->Height() + CannonBallUndersideOverHeight;
            const float hi = ValueForScale(underside / CharacterHeightPerScale) - Margin;
            return around(aroundPost(), 0.0f, std::max(hi, 0.0f), 0.0f, "cannon");
        }
        case Kind::Glove: {
            auto* glove = component->As<Obstacles::BoxingGloves::BoxingGloveHeight>();
            // Same conversion as for the cannon, but the underside hangs below the height: 4.48
            // gives 2.43.
            const float underside = glove->Height() - GloveUndersideBelowHeight;
            const float hi = ValueForScale(underside / CharacterHeightPerScale) - Margin;
            return around(aroundPost(), 0.0f, std::max(hi, 0.0f), 0.0f, "glove");
        }
        case Kind::Arms:
            return around(aroundPost(), 0.0f, ArmsMaxValue, 0.0f, "arms");
        case Kind::Track: {
            auto* track = component->As<Obstacles::Track::Track>();
            // Only a heavy track whose throw is not yet completed asks for a size, the upper half
            // of the slider.
            if (!track->IsHeavy() || track->ThrowCompleted()) return false;
            return around(Reach(obstacle), 0.5f, 1.0f, 1.0f, "track");
        }
    }
    return false;
}

std::vector<RoadHazard> RoadReader::Read(engine::Engine& engine) {
    if (!_found) Find(engine);
    std::vector<RoadHazard> hazards;
    hazards.reserve(_obstacles.size());
    // One hazard serves the whole loop, since a successful Read overwrites all its fields.
    RoadHazard hazard;
    for (Obstacle& obstacle : _obstacles)
        if (Read(obstacle, hazard)) hazards.push_back(hazard);
    return hazards;
}

}  // namespace Player::Autoplay
