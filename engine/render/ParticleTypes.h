#pragma once

#include "engine/core/Math.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Reflector.h"

namespace engine {

enum class ParticleShape { Cone, Sphere, Box };
enum class ParticleSpace { Local, World };
enum class ParticleBlend { Alpha, Additive };
enum class ParticleSprite { SoftCircle, Circle, Square };

// A value picked at random between two bounds for each particle; authored as a number (both
// bounds alike) or as [min, max].
struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;

    FloatRange() = default;
    FloatRange(float value) : Min(value), Max(value) {}
    FloatRange(float min, float max) : Min(min), Max(max) {}
    float At(float t) const { return Min + (Max - Min) * t; }
    bool operator==(const FloatRange&) const = default;
};

// One stop of the colour a particle takes over its life (Time runs 0 at birth to 1 at death).
struct ColorKey {
    float Time = 0.0f;
    Color Value{1, 1, 1, 1};
    void Reflect(Reflector& r) {
        r.Field("Time", Time);
        r.Field("Color", Value);
    }
};

// A number of particles let out at once, Time seconds into each cycle.
struct ParticleBurst {
    float Time = 0.0f;
    int Count = 10;
    void Reflect(Reflector& r) {
        r.Field("Time", Time);
        r.Field("Count", Count);
    }
};

struct Particle {
    Vector3 Position;  // in the system's space (its object's for Local, the world's for World)
    Vector3 Velocity;
    float Age = 0.0f;
    float Lifetime = 1.0f;
    float Size = 1.0f;
    Color StartColor;
};

template <>
struct FieldCodec<FloatRange> {
    static void Read(const Json& j, FloatRange& v, ReflectContext&) {
        if (j.is_number()) {
            v = FloatRange(j.get<float>());
            return;
        }
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            detail::Expected("a number or [min, max]", j);
        v = FloatRange(j[0].get<float>(), j[1].get<float>());
    }
    static void Write(Json& j, const FloatRange& v, ReflectContext&) {
        if (v.Min == v.Max)
            j = v.Min;
        else
            j = Json::array({v.Min, v.Max});
    }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ParticleShape, "Cone", "Sphere", "Box");
ENGINE_ENUM_NAMES(engine::ParticleSpace, "Local", "World");
ENGINE_ENUM_NAMES(engine::ParticleBlend, "Alpha", "Additive");
ENGINE_ENUM_NAMES(engine::ParticleSprite, "SoftCircle", "Circle", "Square");
