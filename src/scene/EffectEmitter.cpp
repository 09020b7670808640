/*
 * Simulates and draws a pool of textured particles, capped at maxParticles. Configure comes first:
 * until it succeeds the capacity stays at its default 0, so Spawn adds nothing. Spawn builds each
 * particle from the emitter's current settings and lets the virtual Place position it; later
 * changes to those settings reach only new particles, while Move reads additive and acceleration
 * live. Update removes the dead, moves the rest and runs the timer, and Draw turns the living into
 * one batch of quads.
 */
#include "scene/EffectEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/Singletons.h"
#include "platform/ViewSize.h"
#include "scene/ParticleRandom.h"

EffectEmitter::EffectEmitter(float viewX, float viewY)
    : emitterPosition(CentredFromView(viewX, viewY)) {
    previousPosition = emitterPosition;
}

EffectEmitter::~EffectEmitter() = default;

bool EffectEmitter::Configure(WStringView texturePath, std::int32_t maxCount, float interval,
                              float batch, float batchRandomPart) {
    name = texturePath;
    // A failed configuration never draws, even when an earlier one succeeded: its texture may
    // be gone, and quads without one would show as plain squares.
    drawable_ = false;
    if (!LoadTexture(texturePath) || maxCount <= 0) return false;
    maxParticles = static_cast<std::uint32_t>(maxCount);
    spawnInterval = interval;
    batchSize = batch;
    batchRandom = batchRandomPart;
    particles.reserve(maxParticles);
    quads_.Reserve(maxParticles);
    drawable_ = true;
    return true;
}

bool EffectEmitter::LoadTexture(WStringView path) {
    return texture.LoadFor(*this, path);
}

bool EffectEmitter::IsFinished() const {
    return !continuous && liveCount == 0;
}

void EffectEmitter::Clear() {
    particles.clear();
    liveCount = 0;
}

void EffectEmitter::SetAngleStep(float totalAngle) {
    // Uses the batch size of the moment, so Configure has to come first: 6 radians over a batch of
    // 12 give 0.5 per particle. A batch size of zero or less keeps the old step.
    if (batchSize > 0) angleStep = totalAngle / batchSize;
}

void EffectEmitter::SetParticleLook(float size, bool randomSize, bool grow, bool shrink,
                                    bool dieShrunk) {
    particleSize = size;
    sizeRandom = randomSize;
    growIn = grow;
    shrinkOut = shrink;
    dieWhenShrunk = dieShrunk;
}

void EffectEmitter::SetModes(bool additiveBlend, bool grow, bool shrink) {
    additive = additiveBlend;
    growIn = grow;
    shrinkOut = shrink;
    fadeIn = fadeOut = false;
}

void EffectEmitter::SetSpin(float radiansPerSecond, bool random) {
    spin = radiansPerSecond;
    spinRandom = random;
}

void EffectEmitter::SetLifetime(float seconds, float random) {
    lifetime = seconds;
    lifetimeRandom = random;
}

void EffectEmitter::SetSpread(float x, float y) {
    spreadX = x;
    spreadY = y;
}

void EffectEmitter::SetSpeed(float launchSpeed) {
    speed = launchSpeed;
}

void EffectEmitter::Spawn() {
    // The cast drops the fraction: batchSize 10, batchRandom 4 and a draw of -0.3 give 8.8, so 8
    // particles.
    int n = static_cast<int>(batchSize + RandomSigned() * batchRandom);
    // Signed 64-bit arithmetic keeps a negative n harmless until the return below; in unsigned
    // arithmetic the sum could wrap and pass for a huge batch. With a capacity of 20 and 15 live,
    // a batch of 8 is cut to 5.
    if (liveCount + static_cast<std::int64_t>(n) > maxParticles)
        n = static_cast<int>(maxParticles - liveCount);
    if (n <= 0) return;
    liveCount += static_cast<std::uint32_t>(n);
    for (int i = 0; i < n; ++i) {
        EmitterParticle particle = NewParticle();
        Place(particle, n);
        particle.previousPosition = particle.position;
        particles.push_back(particle);
    }
}

EmitterParticle EffectEmitter::NewParticle() const {
    EmitterParticle particle;
    particle.alpha = fadeIn ? 0.0f : 1.0f;
    particle.scale = growIn ? 0.0f : 1.0f;
    particle.lifetime = RandomSigned() * lifetimeRandom + lifetime;
    particle.spin = spinRandom ? spin * RandomSigned() : spin;
    particle.size = sizeRandom ? particleSize * RandomSigned() : particleSize;
    particle.fadingIn = fadeIn;
    particle.fadingOut = fadeOut;
    particle.growingIn = growIn;
    particle.shrinkingOut = shrinkOut;
    particle.diesWhenShrunk = dieWhenShrunk;
    return particle;
}

void EffectEmitter::Place(EmitterParticle& particle, int) {
    particle.position = emitterPosition;
    particle.velocity = {RandomSigned() * speed, RandomSigned() * speed, 0.0f};
}

void EffectEmitter::Update(float elapsed) {
    if (!active) return;
    SceneObject::Update(elapsed);
    // Particles that die in MoveParticles stay in the list until the next Update; until then they
    // count in liveCount and take up room, and Draw skips them. The timed spawn comes last, so its
    // particles are not moved in the update that creates them.
    RemoveDead();
    MoveParticles(elapsed);
    if (SpawnsOnTimer()) RunSpawnTimer(elapsed);
}

void EffectEmitter::RemoveDead() {
    std::erase_if(particles, [](const EmitterParticle& particle) { return !particle.alive; });
    liveCount = static_cast<std::uint32_t>(particles.size());
}

void EffectEmitter::MoveParticles(float dt) {
    for (EmitterParticle& particle : particles) Move(particle, dt);
}

void EffectEmitter::RunSpawnTimer(float dt) {
    spawnTimer += dt;
    if (spawnTimer < spawnInterval) return;
    // The excess is dropped, and one update spawns at most one batch: with an interval of 0.5 and
    // steps of 0.3, a batch comes every 0.6 seconds.
    spawnTimer = 0;
    Spawn();
}

namespace {

void GrowIn(EmitterParticle& p, float dt) {
    p.scale += dt;
    if (p.scale > 1.0f) {
        p.scale = 1.0f;
        p.growingIn = false;
    }
}

}  // namespace

void EffectEmitter::Move(EmitterParticle& p, float dt) const {
    p.previousPosition = p.position;
    // Velocity changes before position, so the new speed already counts in this step: from rest,
    // acceleration 10 and dt 0.1 give speed 1 and a move of 0.1.
    p.velocity.x += acceleration.x * dt;
    p.velocity.y += acceleration.y * dt;
    p.velocity.z += acceleration.z * dt;
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt;
    p.position.z += p.velocity.z * dt;
    p.rotation += p.spin * dt;

    if (additive) {
        // The stages follow one another, and age waits for full size: with grow, a lifetime of 2
        // and shrink, a particle lasts about 1 + 2 + 1 seconds.
        if (p.growingIn) {
            GrowIn(p, dt);
            return;
        }
        p.age += dt;
        if (p.age < p.lifetime) return;
        if (!p.shrinkingOut) {
            p.alive = false;
            return;
        }
        p.scale -= dt;
        if (p.scale <= 0) p.alive = false;
        return;
    }

    // Fade and size run side by side here. Age waits for the fade-in but not for the growth.
    if (p.fadingIn) {
        p.alpha += dt;
        if (p.alpha > 1.0f) {
            p.alpha = 1.0f;
            p.fadingIn = false;
        }
    } else {
        p.age += dt;
        if (p.age >= p.lifetime) {
            // With diesWhenShrunk and no fade-out, the end of the lifetime kills nothing; death is
            // left to the shrinking below.
            if (p.fadingOut) {
                p.alpha -= dt;
                if (p.alpha <= 0) p.alive = false;
            } else if (!p.diesWhenShrunk) {
                p.alive = false;
            }
        }
    }
    if (!p.growingIn) {
        // Unlike in the additive branch, shrinking starts as soon as growth is over, without
        // waiting for the lifetime.
        if (p.shrinkingOut) {
            p.scale -= dt;
            if (p.scale <= 0) {
                p.scale = 0;
                if (p.diesWhenShrunk) p.alive = false;
            }
        }
    } else {
        GrowIn(p, dt);
    }
}

void EffectEmitter::ReleaseDeviceObjects() {
    drawable_ = false;
    texture.ReleaseDevice();
}

void EffectEmitter::RestoreDeviceObjects() {
    if (maxParticles == 0) return;  // never configured
    texture.RestoreDevice();
    drawable_ = texture.Id() != kNoTexture;
}

void EffectEmitter::Draw() {
    if (!active || !drawable_ || liveCount == 0 || !shown || !g_renderDevice) return;
    quads_.Clear();
    // A fade on the emitter (opacity below 255) scales every particle's alpha. Additive
    // particles ignore their own alpha.
    const float fade = static_cast<float>(opacity) / 255.0f;
    for (const EmitterParticle& p : particles) {
        if (!p.alive) continue;
        const float side = p.size * p.scale;
        const float c = std::cos(p.rotation) * side, s = std::sin(p.rotation) * side;
        const Color color{255, 255, 255, UnitToByte((additive ? 1.0f : p.alpha) * fade)};
        // Corners of the unit quad (x right, y up), the top-left one first as the view shows it.
        const float local[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        Vertex corners[4];
        for (int i = 0; i < 4; ++i) {
            const float x = p.position.x + local[i][0] * c - local[i][1] * s;
            const float y = p.position.y + local[i][0] * s + local[i][1] * c;
            // Back to view pixels, where y points down: a particle at the origin with side 10 and
            // no rotation has its first corner 5 pixels left of and 5 above the view centre.
            corners[i] = {x + kViewCentreX, kViewCentreY - y, color, uv[i][0], uv[i][1]};
        }
        quads_.AddQuad(corners);
    }
    quads_.Draw(*g_renderDevice, texture.Id(), additive ? BlendMode::Additive : BlendMode::Alpha,
                ScaleFilter::Linear);
}
