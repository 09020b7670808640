/*
 * Advances a particle system on one clock and turns its live particles into squares. Each step
 * moves the existing particles, removes the dead ones, then runs the on/off cycle and the emission
 * timer, which may add a batch of new ones. Path, death and fades mostly follow from a particle's
 * age, the clock minus its birth time. Motion, lifespan and fades read the current settings, so a
 * changed setting also reaches particles already in flight, while the launch velocity of the
 * emitter type is fixed at birth.
 */
#include "scene/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ViewSize.h"
#include "scene/ParticleRandom.h"

namespace {

// The orthographic projection of the particle space keeps depths from -100 to 10000.
constexpr float kNearDepth = -100.0f;
constexpr float kFarDepth = 10000.0f;

// Blending the same quad over itself moves each 8-bit channel a whole step towards its limit or
// leaves it there for good, so after 255 copies of a particle one more changes no pixel. Drawing
// no more keeps a damaged intensity (up to 32767) from making millions of quads a frame.
constexpr int kMostCopies = 255;

// A Random or unknown sign passes the value through: for x and z the sine and cosine of the
// heading already give both signs.
float Signed(float value, std::int16_t sign) {
    if (sign == static_cast<std::int16_t>(VelocitySign::Positive)) return std::fabs(value);
    if (sign == static_cast<std::int16_t>(VelocitySign::Negative)) return -std::fabs(value);
    return value;
}

}  // namespace

ParticleSimulation::ParticleSimulation() {
    particles_.reserve(kMaxParticles);
    Initialise();
}

// Timers and cycle phase are taken from the settings, so this has to run again after the settings
// are replaced.
void ParticleSimulation::Initialise() {
    particles_.clear();
    emissionTimer_ = settings.frequency;
    systemTime_ = 0;
    stopEmitting = false;
    // Without the cycle its phase and timer keep old values, which Update then does not read.
    if (settings.cycleOnOff) {
        cycleOn_ = RandomBit();
        cycleTimer_ = cycleOn_ ? settings.onCycle : settings.offCycle;
    }
}

CycleChange ParticleSimulation::Update(float dt, const Vec3& position) {
    systemTime_ += dt;
    for (SceneParticle& particle : particles_) Move(particle, dt);
    // Move only marks the dead, so the list does not change while the loop above walks it.
    std::erase_if(particles_, [](const SceneParticle& particle) { return particle.dead; });

    CycleChange change = CycleChange::None;
    if (settings.cycleOnOff) {
        cycleTimer_ -= dt;
        // The timer restarts at the full phase length and the overshoot is dropped, so one step
        // switches the phase at most once, however long it is.
        if (cycleTimer_ <= 0) {
            cycleOn_ = !cycleOn_;
            cycleTimer_ = cycleOn_ ? settings.onCycle : settings.offCycle;
            change = cycleOn_ ? CycleChange::TurnedOn : CycleChange::TurnedOff;
        }
        // The off phase holds the emission timer still, while particles in flight have already
        // been moved above.
        if (!cycleOn_) return change;
    }

    emissionTimer_ -= dt;
    if (emissionTimer_ > 0) return change;
    // One step emits at most one batch: with a frequency of 0.1, a step of 0.5 seconds gives one
    // batch, not five. The timer also runs on while stopEmitting is set.
    emissionTimer_ = settings.frequency;
    if (!stopEmitting) Emit(position);
    return change;
}

// The clock has already been advanced when this runs, so the age is the one at the end of the
// step.
void ParticleSimulation::Move(SceneParticle& particle, float dt) const {
    particle.wigglePhase += dt * settings.wiggleSpeed;
    const float age = systemTime_ - particle.birthTime;
    switch (static_cast<EmissionType>(settings.emissionType)) {
        case EmissionType::Scatter:
            if (age > settings.lifespan) particle.dead = true;
            return;
        case EmissionType::RainOrSnow:
            particle.position.x += settings.velocity.x * dt;
            particle.position.y += settings.velocity.y * dt;
            particle.position.z += settings.velocity.z * dt;
            // Rain ends at the bottom edge of the view, not by lifespan; y points up, so it falls
            // only with a negative velocity.y.
            if (particle.position.y < -kViewCentreY) particle.dead = true;
            return;
        default:
            break;  // the emitter type, and any unknown type read from a damaged file
    }

    const Vec3& from = particle.launchPosition;
    const Vec3& launch = particle.launchVelocity;
    // Worked out from the launch point and the whole age instead of added up, so step length does
    // not bend the path. With launch.y 50, gravity 9.8 and age 2, the height gained is 100 - 19.6
    // = 80.4.
    particle.position = {from.x + launch.x * age,
                         from.y + launch.y * age - 0.5f * settings.gravity * age * age,
                         from.z + launch.z * age};
    particle.velocity.y = launch.y - settings.gravity * age;
    const bool belowFloor = particle.position.y < 0 && !settings.renderOrtho;
    // Floor and end of lifespan share what follows: a new flight from the floor while bounces are
    // left, otherwise death.
    if (!belowFloor && age <= settings.lifespan) return;
    if (settings.bounceFactor > 0 && particle.bounces < settings.maxBounces) {
        const float keep = settings.bounceFactor;
        particle.launchPosition = {particle.position.x, 0.0f, particle.position.z};
        // The speed kept is a share of the launch speed, not of the impact speed: with 0.25, a
        // launch.y of 40 becomes 10, then 2.5. The references from and launch now read the new
        // flight's values.
        particle.launchVelocity = {launch.x * keep, launch.y * keep, launch.z * keep};
        particle.position = particle.launchPosition;
        particle.velocity = particle.launchVelocity;
        // Age starts again at 0, which also restarts the fade-in.
        particle.birthTime = systemTime_;
        ++particle.bounces;
    } else {
        particle.dead = true;
    }
}

void ParticleSimulation::Emit(const Vec3& position) {
    // A full list drops the rest of the batch: with 4094 live and a density of 5, two are added.
    for (int i = 0; i < settings.density && particles_.size() < kMaxParticles; ++i) {
        particles_.push_back(NewParticle(position));
    }
}

// The draws come from a seeded generator, so changing their number or order changes every later
// draw.
SceneParticle ParticleSimulation::NewParticle(const Vec3& position) const {
    const int r = settings.radius;
    SceneParticle particle;
    Vec3 point;
    switch (static_cast<EmissionType>(settings.emissionType)) {
        case EmissionType::Scatter:
            // The scatter type is placed in view pixels (y down) and converted to the centred
            // space.
            point.x = static_cast<float>(RandomSpread(r)) + (position.x - static_cast<float>(r)) -
                      kViewCentreX;
            // Together this is 299 - y: pixel row 0 becomes 299 and row 599 becomes -300.
            point.y = 599.0f -
                      (static_cast<float>(RandomSpread(r)) + (position.y - static_cast<float>(r))) -
                      300.0f;
            point.z = 0;
            break;
        case EmissionType::RainOrSnow:
            // A radius of 10 around x = 100 gives 90 to 109. No launch velocity is set, because
            // Move takes rain's velocity from the settings.
            point = {static_cast<float>(RandomSpread(r)) + (position.x - static_cast<float>(r)),
                     position.y, position.z};
            break;
        default: {
            point.x = static_cast<float>(RandomSpread(r)) + (position.x - static_cast<float>(r));
            point.y = position.y;
            point.z = static_cast<float>(RandomSpread(r)) + (position.z - static_cast<float>(r));
            // The launch leans up to 45 degrees from the vertical, towards any heading.
            const float tilt = RandomUnit() * std::numbers::pi_v<float> / 4.0f;
            const float heading = RandomUnit() * 2.0f * std::numbers::pi_v<float>;
            float rise = RandomUnit();
            // Lifts the lower half of the range: 0.2 becomes 0.7 and 0.8 stays, so the factor lies
            // between 0.5 and 1.
            if (rise < 0.5f) rise += 0.5f;
            Vec3& launch = particle.launchVelocity;
            launch.x = Signed(std::sin(tilt) * std::cos(heading) * settings.velocity.x,
                              settings.velocitySign[0]);
            launch.z = Signed(std::sin(tilt) * std::sin(heading) * settings.velocity.z,
                              settings.velocitySign[2]);
            launch.y = std::cos(tilt) * settings.velocity.y * rise;
            const std::int16_t ySign = settings.velocitySign[1];
            // The cosine of the tilt is never negative here, so a random y sign needs a bit of its
            // own, drawn only in that case.
            if (ySign == static_cast<std::int16_t>(VelocitySign::Negative) ||
                (ySign == static_cast<std::int16_t>(VelocitySign::Random) && RandomBit())) {
                launch.y = -launch.y;
            }
            particle.velocity = launch;
            break;
        }
    }
    particle.launchPosition = point;
    particle.position = point;
    particle.birthTime = systemTime_;
    // Particles of one batch share a phase and sway together.
    particle.wigglePhase = systemTime_;
    return particle;
}

// The fade-in wins where both fades overlap, and a time of 0 turns its fade off before it could be
// a divisor. With a lifespan of 10 and a fade-out of 2, fading starts at 8 and age 9 gives 0.5.
float ParticleSimulation::Alpha(const SceneParticle& particle) const {
    const float age = systemTime_ - particle.birthTime;
    const float fadeIn = settings.fadeInTime;
    const float fadeOut = settings.fadeOutTime;
    if (fadeIn != 0 && age <= fadeIn) return age / fadeIn;
    if (fadeOut == 0) return 1.0f;
    const float fadeStart = settings.lifespan - fadeOut;
    if (age < fadeStart) return 1.0f;
    return (fadeOut - (age - fadeStart)) / fadeOut;
}

void ParticleSimulation::AppendQuads(QuadBatch& batch, std::int16_t opacity, float maxSize) const {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not permit.
    const float size = std::clamp(settings.particleSize, 0.0f, std::max(maxSize, 0.0f));
    const float opacityCap = static_cast<float>(opacity) / 255.0f;
    Color color{UnitToByte(settings.colour[0]), UnitToByte(settings.colour[1]),
                UnitToByte(settings.colour[2]), 255};
    const bool wiggles = settings.wiggleFactor > 0;
    const int copies = std::min<int>(settings.intensity, kMostCopies);
    for (const SceneParticle& particle : particles_) {
        const Vec3& p = particle.position;
        if (p.z < kNearDepth || p.z > kFarDepth) continue;
        float alpha = Alpha(particle);
        // A cap, not a factor: particles already fainter than the object's opacity stay as they
        // are.
        if (opacity != 255) alpha = std::min(alpha, opacityCap);
        color.a = UnitToByte(alpha);
        // The sway is added only to the drawn x, so it never builds up in the stored position.
        const float x =
            wiggles ? p.x + settings.wiggleFactor * std::sin(particle.wigglePhase) : p.x;
        for (int i = 0; i < copies; ++i)
            batch.AddSquare(x + kViewCentreX, kViewCentreY - p.y, size, color);
    }
}
