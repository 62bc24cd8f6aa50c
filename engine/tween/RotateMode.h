#pragma once

namespace engine {

// How a rotation tween reads its end value (Euler degrees).
enum class RotateMode {
    Fast,           // the end rotation, reached the shortest way round
    FastBeyond360,  // the end angles, counted from the start angles: (0, 720, 0) spins twice
    WorldAxisAdd,   // the angles are added to the start about the world axes
    LocalAxisAdd,   // the angles are added to the start about the object's own axes
};

}  // namespace engine
