#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/player/autoplay/RoadHazard.h"

namespace engine {
class Collider;
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace Player::Autoplay {

// Reads the road of the running level the way a player sees it: every obstacle still in
// play becomes a hazard with the sizes that get through it, taken from the obstacle's own
// authored thresholds and converted to slider values over the character's size range.
//
// A level's obstacles are laid out with it, so the reader keeps what it found: the obstacles
// themselves (found in one walk of the scenes on the first read, switched off ones too, since
// a read asks each whether it is in play) and how far along the road each one's colliders
// reach, worked out again for a collider only when it, or anything between it and the
// obstacle, has moved, and for them all when the obstacle has. An obstacle made after the first
// read is seen after `Forget`.
class RoadReader {
public:
    // Room kept from a threshold, in slider values, so that a size still settling after a
    // drag does not sit on the edge.
    static constexpr float Margin = 0.06f;
    // The largest character's half width (0.35 × 2.2) plus a step: a hazard counts from
    // where the character's front reaches it to where its back has left it.
    static constexpr float BodyReach = 0.9f;
    RoadReader(float minScale, float maxScale) : _minScale(minScale), _maxScale(maxScale) {}

    // The slider value that gives `scale` (outside 0..1 when the size range cannot reach it).
    float ValueForScale(float scale) const;

    // The hazards of the active obstacles, in the order of their kinds (beams, walls,
    // figures, fans, abysses, cannons, gloves, arms, tracks) and, within a kind, of the
    // scenes' objects.
    std::vector<RoadHazard> Read(engine::Engine& engine);
    // Searches the scenes again at the next read.
    void Forget();

    // How many times the reach of an obstacle's colliders was worked out, for tests.
    int reachesMeasured() const { return _reachesMeasured; }

private:
    enum class Kind { Beam, Wall, Figure, Fan, Abyss, Cannon, Glove, Arms, Track };
    static constexpr int KindCount = 9;

    struct ZRange {
        float from = std::numeric_limits<float>::max();
        float to = std::numeric_limits<float>::lowest();
        bool Empty() const { return from > to; }
        void Add(float z);
    };
    // A collider of an obstacle and the changes of the transforms from it up to the
    // obstacle's object when the reach was measured.
    struct Part {
        engine::Ref<engine::Collider> collider;
        std::uint64_t changes = 0;
        ZRange reach;
    };
    struct Obstacle {
        Kind kind = Kind::Beam;
        engine::Ref<engine::Component> component;
        bool measured = false;
        engine::Vector3 position{0, 0, 0};
        engine::Quaternion rotation{1, 0, 0, 0};
        engine::Vector3 scale{1, 1, 1};
        std::vector<Part> parts;
    };

    void Find(engine::Engine& engine);
    void Consider(engine::GameObject& object, std::vector<Obstacle> (&byKind)[KindCount]);
    ZRange Reach(Obstacle& obstacle);
    bool SamePlace(const Obstacle& obstacle) const;
    void Measure(Obstacle& obstacle);
    // Measures again the parts that moved within the obstacle (a figure's bobbing head).
    void MeasureMovedParts(Obstacle& obstacle);
    static ZRange PartReach(const engine::Collider& collider);
    bool Read(Obstacle& obstacle, RoadHazard& hazard);

    float _minScale;
    float _maxScale;
    std::vector<Obstacle> _obstacles;
    bool _found = false;
    int _reachesMeasured = 0;
};

}  // namespace Player::Autoplay
