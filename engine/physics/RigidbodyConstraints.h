#pragma once

#include "engine/data/Json.h"
#include "engine/data/Reflector.h"

namespace engine {

// Axes a rigid body may not move along or turn about, in world space. The values match
// the ones level data is authored with, so a number in a file means the same flags.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                             static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr RigidbodyConstraints& operator|=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a | b;
}
constexpr RigidbodyConstraints& operator&=(RigidbodyConstraints& a, RigidbodyConstraints b) {
    return a = a & b;
}
// Whether every flag of `flags` is set in `value`.
constexpr bool HasFlags(RigidbodyConstraints value, RigidbodyConstraints flags) {
    return (value & flags) == flags;
}

// Files write the flags as a list of names ("FreezePositionY", "FreezeRotation", ...) or as
// their number.
template <>
struct FieldCodec<RigidbodyConstraints> {
    static void Read(const Json& j, RigidbodyConstraints& v, ReflectContext&);
    static void Write(Json& j, const RigidbodyConstraints& v, ReflectContext&);
};

}  // namespace engine
