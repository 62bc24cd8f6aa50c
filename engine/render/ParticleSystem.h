#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleTypes.h"

namespace engine {

// Sparks, dust and confetti: particles simulated on the CPU in the component's Update (so
// effects run, and end, headless just as in a window) and drawn by the renderer as
// camera-facing sprites. Each system has its own random sequence, so effects never disturb
// the game's random numbers.
//
// A play lasts `_duration` seconds of effect time (game time times the simulation speed),
// letting out `_emissionRate` particles a second plus the bursts; a looping system starts
// over, a one-shot stops emitting and counts as playing until its last particle has died.
class ParticleSystem : public Component {
public:
    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Play();
    // Stops emitting; the particles in flight live on unless `clear` is set.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    // Lets out `count` particles now, whether playing or not.
    void Emit(int count);
    // Advances the effect by `deltaTime` seconds of game time (the simulation speed applies).
    void Simulate(float deltaTime);

    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    float simulationSpeed() const { return _simulationSpeed; }
    void SetSimulationSpeed(float speed) { _simulationSpeed = speed < 0 ? 0 : speed; }
    float emissionRate() const { return _emissionRate; }
    void SetEmissionRate(float rate) { _emissionRate = rate < 0 ? 0 : rate; }
    bool looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    float duration() const { return _duration; }
    void SetDuration(float duration) { _duration = duration; }
    void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }
    void SetShape(ParticleShape shape, float radius, float angle = 25.0f,
                  Vector3 boxSize = {1, 1, 1});
    void SetStartLifetime(FloatRange lifetime) { _startLifetime = lifetime; }
    void SetStartSpeed(FloatRange speed) { _startSpeed = speed; }
    void SetStartSize(FloatRange size) { _startSize = size; }
    void SetStartColor(Color color) { _startColor = color; }
    void SetColorOverLife(std::vector<ColorKey> keys) { _colorOverLife = std::move(keys); }
    void SetGravity(float modifier) { _gravity = modifier; }
    ParticleSpace space() const { return _space; }
    void SetSpace(ParticleSpace space) { _space = space; }
    ParticleBlend blend() const { return _blend; }
    void SetBlend(ParticleBlend blend) { _blend = blend; }
    ParticleSprite sprite() const { return _sprite; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    void SetMaxParticles(int max) { _maxParticles = max; }

    // What the renderer draws for one particle.
    Vector3 WorldPosition(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

private:
    void Spawn();
    void EmitDue(double from, double to);

    float _duration = 5.0f;
    bool _looping = true;
    bool _playOnAwake = true;
    FloatRange _startLifetime{5.0f};
    FloatRange _startSpeed{5.0f};
    FloatRange _startSize{1.0f};
    Color _startColor{1, 1, 1, 1};
    std::vector<ColorKey> _colorOverLife;  // empty: the start colour throughout
    float _endSize = 1.0f;                 // size at death, as a share of the start size
    float _gravity = 0.0f;                 // times the world's gravity
    float _emissionRate = 10.0f;           // particles per second
    std::vector<ParticleBurst> _bursts;
    int _maxParticles = 1000;
    ParticleShape _shape = ParticleShape::Cone;
    float _shapeAngle = 25.0f;  // cone half-angle in degrees
    float _shapeRadius = 1.0f;  // cone base, sphere
    Vector3 _boxSize{1, 1, 1};
    ParticleSpace _space = ParticleSpace::Local;
    float _simulationSpeed = 1.0f;
    ParticleBlend _blend = ParticleBlend::Alpha;
    ParticleSprite _sprite = ParticleSprite::SoftCircle;
    std::uint64_t _seed = 0;  // 0: derived from the object's name

    std::vector<Particle> _particles;
    Random _random;
    double _cycleTime = 0.0;
    double _emitCarry = 0.0;
    bool _playing = false;
    bool _emitting = false;
};

}  // namespace engine
