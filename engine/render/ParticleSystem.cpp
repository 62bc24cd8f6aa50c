/*
 * Runs a particle effect on the CPU. Play starts the emission cycle, and Update hands the frame
 * time to Simulate, which ages and moves the live particles and then walks the cycle, calling
 * EmitDue for each piece. EmitDue turns rate and bursts into a count, and Emit calls Spawn that
 * many times. Awake has to seed the random sequence before the first Spawn if an effect is to
 * repeat.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_COMPONENT(engine::ParticleSystem)

namespace engine {

namespace {
constexpr float Gravity = 9.81f;
constexpr float ShortestCycle = 0.01f;  // a zero duration must not stall the loop

// Mixes in one byte at a time by xor and multiply, wrapping at 64 bits. The same name gives the
// same number on each run, which std::hash does not promise.
std::uint64_t HashName(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}
}  // namespace

void ParticleSystem::Reflect(Reflector& r) {
    r.Field("_duration", _duration);
    r.Field("_looping", _looping);
    r.Field("_playOnAwake", _playOnAwake);
    r.Field("_startLifetime", _startLifetime);
    r.Field("_startSpeed", _startSpeed);
    r.Field("_startSize", _startSize);
    r.Field("_startColor", _startColor);
    r.Field("_colorOverLife", _colorOverLife);
    r.Field("_endSize", _endSize);
    r.Field("_gravity", _gravity);
    r.Field("_emissionRate", _emissionRate);
    r.Field("_bursts", _bursts);
    r.Field("_maxParticles", _maxParticles);
    r.Field("_shape", _shape);
    r.Field("_shapeAngle", _shapeAngle);
    r.Field("_shapeRadius", _shapeRadius);
    r.Field("_boxSize", _boxSize);
    r.Field("_space", _space);
    r.Field("_simulationSpeed", _simulationSpeed);
    r.Field("_blend", _blend);
    r.Field("_sprite", _sprite);
    r.Field("_seed", _seed);
}

void ParticleSystem::Awake() {
    _random.Seed(_seed != 0 ? _seed : HashName(name()));
}

void ParticleSystem::OnEnable() {
    if (auto* renderer = engine().GetSystem<Renderer>()) renderer->Track(*this);
    if (_playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (auto* renderer = engine().GetSystem<Renderer>()) renderer->Untrack(*this);
    Stop(true);
}

void ParticleSystem::Update() {
    if (_playing || !_particles.empty()) Simulate(engine().time().deltaTime);
}

void ParticleSystem::Play() {
    // Ignored while emitting. A one-shot that has finished emitting passes this test and starts a
    // new cycle, keeping the particles still in flight.
    if (_playing && _emitting) return;
    _playing = true;
    _emitting = true;
    _cycleTime = 0.0;
    _emitCarry = 0.0;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear) _particles.clear();
}

void ParticleSystem::SetShape(ParticleShape shape, float radius, float angle, Vector3 boxSize) {
    _shape = shape;
    _shapeRadius = radius;
    _shapeAngle = angle;
    _boxSize = boxSize;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float deltaTime) {
    const float dt = deltaTime * _simulationSpeed;
    if (dt <= 0.0f) return;

    Vector3 gravity{0, -Gravity * _gravity, 0};
    // World down is turned into the object's axes, so local particles still fall downwards when
    // the object is tilted.
    if (_space == ParticleSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            // The last particle fills the gap, so the order is not kept; i stays put so that the
            // moved one is aged in this step too.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.Velocity += gravity * dt;
        p.Position += p.Velocity * dt;
        ++i;
    }

    // Emission walks the cycle in pieces so that a long frame crossing the end of a loop
    // still lets out every burst of both cycles.
    const double cycle = std::max(_duration, ShortestCycle);
    double remaining = dt;
    while (_emitting && remaining > 0.0) {
        // Duration 1, cycle time 0.9 and dt 0.3 while looping: the first piece runs from 0.9 to
        // 1.0, the second from 0 to 0.2. A one-shot stops at 1.0 and drops the rest.
        double step = std::min(remaining, cycle - _cycleTime);
        EmitDue(_cycleTime, _cycleTime + step);
        _cycleTime += step;
        remaining -= step;
        if (_cycleTime >= cycle - 1e-9) {
            if (_looping)
                _cycleTime = 0.0;
            else
                _emitting = false;
        }
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::EmitDue(double from, double to) {
    // The fraction is carried over: at 10 a second, a step of 0.25 gives 2.5, so 2 go out and 0.5
    // stays; the next such step reaches 3.0 and lets out 3.
    _emitCarry += static_cast<double>(_emissionRate) * (to - from);
    auto count = static_cast<int>(std::floor(_emitCarry));
    _emitCarry -= count;
    // Pieces include their start but not their end, so a burst on a border fires once. The last
    // piece includes its end too, or a burst timed exactly at the duration would be missed.
    const bool cycleEnds = to >= std::max(_duration, ShortestCycle) - 1e-9;
    for (const ParticleBurst& burst : _bursts)
        if (burst.Time >= from && (burst.Time < to || (cycleEnds && burst.Time <= to)))
            count += burst.Count;
    Emit(count);
}

void ParticleSystem::Spawn() {
    // At the limit a particle is dropped, not postponed: EmitDue has already taken it off the
    // carry.
    if (static_cast<int>(_particles.size()) >= _maxParticles) return;
    Vector3 position{0, 0, 0};
    Vector3 direction{0, 0, 1};
    switch (_shape) {
        case ParticleShape::Cone: {
            // A point on the base disc; the further out, the more the direction leans.
            float angle = _random.Range(0.0f, 2.0f * math::Pi);
            // The square root spreads points evenly over the area: a value of 0.25 gives 0.5, and
            // half the radius holds a quarter of the disc.
            float reach = std::sqrt(_random.Value());
            Vector2 disc{std::cos(angle) * reach, std::sin(angle) * reach};
            position = {disc * _shapeRadius, 0.0f};
            float lean = std::sin(_shapeAngle * math::Deg2Rad);
            direction = glm::normalize(Vector3{disc * lean, std::cos(_shapeAngle * math::Deg2Rad)});
            break;
        }
        case ParticleShape::Sphere: {
            Vector3 d{_random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f),
                      _random.Range(-1.0f, 1.0f)};
            float length = glm::length(d);
            direction = length > 1e-4f ? d / length : Vector3{0, 1, 0};
            // The cube root does the same for volume: 0.125 gives half the radius, which holds an
            // eighth of the ball.
            position = direction * (_shapeRadius * std::cbrt(_random.Value()));
            break;
        }
        case ParticleShape::Box:
            position = {_random.Range(-0.5f, 0.5f) * _boxSize.x,
                        _random.Range(-0.5f, 0.5f) * _boxSize.y,
                        _random.Range(-0.5f, 0.5f) * _boxSize.z};
            break;
    }
    Particle p;
    // Kept above zero because ColorOf and SizeOf divide by it.
    p.Lifetime = std::max(1e-3f, _startLifetime.At(_random.Value()));
    p.Size = _startSize.At(_random.Value());
    p.StartColor = _startColor;
    Vector3 velocity = direction * _startSpeed.At(_random.Value());
    if (_space == ParticleSpace::World) {
        p.Position = transform().TransformPoint(position);
        p.Velocity = transform().TransformDirection(velocity);
    } else {
        p.Position = position;
        p.Velocity = velocity;
    }
    _particles.push_back(p);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return _space == ParticleSpace::World ? p.Position : transform().TransformPoint(p.Position);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = math::Clamp01(p.Age / p.Lifetime);
    Color over{1, 1, 1, 1};
    if (!_colorOverLife.empty()) {
        const ColorKey* before = &_colorOverLife.front();
        const ColorKey* after = before;
        // Finds the keys on either side of t, which needs them sorted by Time. With keys at 0 and
        // 1, t = 0.25 gives k = 0.25. Before the first key or past the last, both pointers meet on
        // that key and its colour holds.
        for (const ColorKey& key : _colorOverLife) {
            if (key.Time <= t) before = &key;
            if (key.Time >= t) {
                after = &key;
                break;
            }
            after = &key;
        }
        float span = after->Time - before->Time;
        float k = span > 1e-6f ? math::Clamp01((t - before->Time) / span) : 0.0f;
        over = {math::Lerp(before->Value.r, after->Value.r, k),
                math::Lerp(before->Value.g, after->Value.g, k),
                math::Lerp(before->Value.b, after->Value.b, k),
                math::Lerp(before->Value.a, after->Value.a, k)};
    }
    return {p.StartColor.r * over.r, p.StartColor.g * over.g, p.StartColor.b * over.b,
            p.StartColor.a * over.a};
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = math::Clamp01(p.Age / p.Lifetime);
    return p.Size * math::Lerp(1.0f, _endSize, t);
}

}  // namespace engine
