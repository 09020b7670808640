#pragma once
// The motion of a scene particle system: its settings (as stored in the scene file), its live
// particles and one step of simulation. Particles live in a view space centred on the view,
// x right, y up, z into the screen. The scene object around it (ParticleSystem) decides when
// it runs, handles its sound and draws it.
#include <array>
#include <cstdint>
#include <vector>

#include "scene/QuadBatch.h"
#include "scene/SceneObject.h"

enum class EmissionType : std::int16_t { Emitter = 0, Scatter = 1, RainOrSnow = 2 };
// Sign settings of the launch velocity per axis.
enum class VelocitySign : std::int16_t { Random = 0, Positive = 1, Negative = 2 };

// The stored settings, in record order.
struct ParticleSettings {
    std::array<float, 3> colour{1.0f, 1.0f, 1.0f};  // red, green, blue, 0..1
    Vec3 velocity{10.0f, 50.0f, 10.0f};
    std::int16_t density = 5;    // particles per emission
    float frequency = 0.1f;      // seconds between emissions
    std::int16_t intensity = 1;  // quads drawn per particle
    std::int16_t radius = 1;     // half-width of the random spread of new particles
    float bounceFactor = 0.25f;  // speed kept at a bounce; 0 disables bouncing
    std::int16_t maxBounces = 3;
    float particleSize = 4.0f;      // pixels
    float lifespan = 99.0f;         // seconds
    std::int16_t emissionType = 0;  // EmissionType
    bool cycleOnOff = false;
    float onCycle = 3.0f, offCycle = 5.0f;
    bool renderOrtho = false;  // no floor
    bool preLoad = true;       // 4.5 seconds simulated after loading
    float wiggleFactor = 0.0f, wiggleSpeed = 0.0f;
    float gravity = 9.8f;
    float fadeInTime = 0.0f, fadeOutTime = 0.0f;
    std::array<std::int16_t, 3> velocitySign{0, 1, 0};  // VelocitySign per axis
};

struct SceneParticle {
    std::int16_t bounces = 0;
    Vec3 position, velocity, launchPosition, launchVelocity;
    float birthTime = 0;  // seconds of the system's time
    bool dead = false;
    float wigglePhase = 0;
};

// What an update did to the on/off cycle: the owner switches the sound with it.
enum class CycleChange { None, TurnedOn, TurnedOff };

class ParticleSimulation {
public:
    static constexpr std::uint32_t kMaxParticles = 4096;
    // The warm-up after loading: 450 steps of 0.01 seconds.
    static constexpr int kPreloadSteps = 450;
    static constexpr float kPreloadStep = 0.01f;

    ParticleSettings settings;

    ParticleSimulation();

    // Back to the start: no particles, clock 0, a full emission period to wait, emission on;
    // with the on/off cycle, a random phase.
    void Initialise();
    // One step. `position` is the object's position: the emitter point in the centred space for
    // the emitter and rain types, view pixels for the scatter type.
    CycleChange Update(float dt, const Vec3& position);
    void Clear() { particles_.clear(); }

    // One square per particle and per `intensity`, in list order, in view pixels; the alpha
    // follows the fades and is capped by the object's opacity.
    void AppendQuads(QuadBatch& batch, std::int16_t opacity, float maxSize) const;

    const std::vector<SceneParticle>& Particles() const { return particles_; }
    std::vector<SceneParticle>& MutableParticles() { return particles_; }
    float SystemTime() const { return systemTime_; }
    bool CycleOn() const { return cycleOn_; }
    float CycleTimer() const { return cycleTimer_; }
    bool stopEmitting = false;

private:
    void Move(SceneParticle& particle, float dt) const;
    void Emit(const Vec3& position);
    SceneParticle NewParticle(const Vec3& position) const;
    float Alpha(const SceneParticle& particle) const;

    // Live particles in emission order; dead ones are removed in place, so the order holds and
    // the storage, reserved once for the limit, is never reallocated.
    std::vector<SceneParticle> particles_;
    float systemTime_ = 0;
    float emissionTimer_ = 0;
    float cycleTimer_ = 0;
    bool cycleOn_ = false;
};
