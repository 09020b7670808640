#pragma once
// Short particle effects that code creates (bursts, trails, sparkles), never read from scene
// files. A screen configures one, sets its look, usually spawns once, and keeps it in its
// effects until it reports itself finished. Each particle is a textured, rotating, scaled quad
// with its own alpha, lifetime and motion.
//
// Positions are in the view space centred on the view (x right, y up); the constructors take
// view pixels. This class spawns at the emitter position with a random velocity in the view
// plane; RingEmitter, PathEmitter and HaloEmitter place their particles in their own patterns.
#include <cstdint>
#include <vector>

#include "platform/ViewSize.h"
#include "scene/ParticleTexture.h"
#include "scene/QuadBatch.h"
#include "scene/SceneObject.h"

struct EmitterParticle {
    Vec3 position, previousPosition, velocity;
    bool alive = true;
    bool fadingIn = false, fadingOut = false, growingIn = false, shrinkingOut = false;
    bool diesWhenShrunk = false;
    float alpha = 1.0f;  // 0..1
    float size = 1.0f;   // side of the quad; negative mirrors it
    float scale = 1.0f;  // 0..1
    float age = 0, lifetime = 1.0f;
    float rotation = 0, spin = 0;  // radians, radians per second
};

// View pixels to the centred space.
inline Vec3 CentredFromView(float viewX, float viewY) {
    return {viewX - kViewCentreX, kViewCentreY - viewY, 0.0f};
}

class EffectEmitter : public SceneObject {
public:
    EffectEmitter(float viewX, float viewY);
    ~EffectEmitter() override;

    void Draw() override;
    // While active: the fade step, dead particles out, the others moved, then the timed spawn.
    void Update(float elapsed) override;
    void ReleaseDeviceObjects() override;
    void RestoreDeviceObjects() override;

    // Loads the texture and sets the capacity and the spawn timing. False when the texture is
    // missing or `maxParticles` is not positive; the emitter then never spawns or draws.
    virtual bool Configure(WStringView texturePath, std::int32_t maxParticles, float spawnInterval,
                           float batchSize, float batchRandom);
    virtual bool LoadTexture(WStringView path);
    // Nothing left to show and nothing more to come.
    virtual bool IsFinished() const;
    // Adds one batch in this emitter's pattern, as far as there is room.
    virtual void Spawn();
    // Frees every particle.
    virtual void Clear();

    // Setters: each only stores its values.
    // Ring emitters: the angle covered by one batch.
    void SetAngleStep(float totalAngle);
    void SetParticleLook(float size, bool randomSize, bool grow, bool shrink, bool dieShrunk);
    // Also ends the fades: additive particles never fade.
    void SetModes(bool additiveBlend, bool grow, bool shrink);
    void SetSpin(float radiansPerSecond, bool random);
    void SetLifetime(float seconds, float random);
    void SetSpread(float x, float y);
    void SetSpeed(float launchSpeed);

    const std::vector<EmitterParticle>& Particles() const { return particles; }

    Vec3 emitterPosition;
    Vec3 previousPosition;
    Vec3 acceleration;  // added to every particle's velocity per second
    ParticleTexture texture;
    bool active = true;                    // updated and drawn at all
    bool continuous = false;               // timed spawning goes on; the emitter is never finished
    bool additive = false;                 // added to the picture; particles ignore the fades
    bool fadeIn = false, fadeOut = false;  // over one second each (not additive)
    bool growIn = false, shrinkOut = false, dieWhenShrunk = false;
    float spawnTimer = 0;
    float spawnInterval = 0;
    float batchSize = 1.0f;
    float batchRandom = 0;
    float lifetime = 1.0f;
    float lifetimeRandom = 0.5f;
    float spreadX = 0, spreadY = 0;
    float spin = 0;
    // Ring emitters: angle advance per particle. Halo emitter: its current angle.
    float angleStep = 0;
    bool spinRandom = false;
    float particleSize = 1.0f;
    bool sizeRandom = false;
    float speed = 0;
    std::uint32_t maxParticles = 0;
    std::uint32_t liveCount = 0;
    std::vector<EmitterParticle> particles;

protected:
    // Where a new particle goes and how it moves; `batch` is the size of the spawn it belongs to.
    virtual void Place(EmitterParticle& particle, int batch);
    // Whether the spawn timer runs in Update.
    virtual bool SpawnsOnTimer() const { return true; }

    void RemoveDead();
    void MoveParticles(float dt);
    void RunSpawnTimer(float dt);

private:
    void Move(EmitterParticle& particle, float dt) const;
    EmitterParticle NewParticle() const;

    bool drawable_ = false;  // configured, and the device is not lost
    QuadBatch quads_;
};
