/*
 * Joins a particle simulation to a scene object, its texture and its sound. Update runs the base
 * class's fade and, while visible, one simulation step, whose reported cycle change starts or
 * stops the sound; Draw rebuilds the squares from the live particles. Loading reads the settings,
 * resets the simulation with them and may then warm it up. Warm-ups of all systems draw on shared
 * file-level counters, so each system returns its share on its first update or when destroyed.
 */
#include "scene/ParticleSystem.h"

#include "audio/SoundManager.h"
#include "platform/Singletons.h"
#include "scene/SceneObjectFactory.h"

namespace {
const SceneKindRegistration<ParticleSystem> kRegistration(kTagParticleSystem);

// Warm-up work is counted in particle steps: the particles live after each step, plus one for
// the step itself.
std::int64_t g_warmUpBudget = std::int64_t{ParticleSystem::kWarmUpBudgetInFullSystems} *
                              ParticleSimulation::kPreloadSteps *
                              (ParticleSimulation::kMaxParticles + 1);
// The warm-up work of the systems that have not run a frame yet.
std::int64_t g_pendingWarmUpWork = 0;
}  // namespace

ParticleSystem::ParticleSystem() {
    kind = kTagParticleSystem;
    groups = kGroupPosition | kGroupRotation | kGroupEventHandling;
    // Draw adds the squares to the scene unless this is set.
    useAlpha = false;
}

// A system destroyed before its first frame would otherwise keep its share and shorten later
// warm-ups. The virtual call reaches this class's ReleaseTexture, as a derived part is already
// gone.
ParticleSystem::~ParticleSystem() {
    GiveBackWarmUpShare();
    ReleaseTexture();
}

// The name is kept even when the texture cannot be loaded.
bool ParticleSystem::SetName(WStringView text) {
    name = text;
    if (!LoadTexture(name)) return false;
    quads_.Reserve(ParticleSimulation::kMaxParticles);
    drawable_ = true;
    return true;
}

bool ParticleSystem::LoadTexture(WStringView path) {
    return texture.LoadFor(*this, path);
}

void ParticleSystem::ReleaseTexture() {
    simulation.Clear();
    texture.Release();
    drawable_ = false;
}

void ParticleSystem::ReleaseDeviceObjects() {
    drawable_ = false;
    texture.ReleaseDevice();
}

void ParticleSystem::RestoreDeviceObjects() {
    texture.RestoreDevice();
    // Stays false if there was no picture or the device refused the texture; the simulation runs
    // on regardless.
    drawable_ = texture.Id() != kNoTexture;
}

void ParticleSystem::Initialise() {
    simulation.Initialise();
}

void ParticleSystem::Preload() {
    const bool wasEnabled = enabled;
    const bool wasShown = shown;
    // Step skips the simulation of an invisible object, so both flags are forced on for the
    // warm-up and put back after it.
    enabled = shown = true;
    for (int i = 0; i < ParticleSimulation::kPreloadSteps && g_pendingWarmUpWork < g_warmUpBudget;
         ++i) {
        Step(ParticleSimulation::kPreloadStep);
        // A step that leaves 200 particles costs 201. The budget starts at 4 * 450 * 4097 =
        // 7374600 and is checked before each step, so the last one may run slightly past it.
        const auto work = static_cast<std::int64_t>(simulation.Particles().size()) + 1;
        warmUpWork_ += work;
        g_pendingWarmUpWork += work;
    }
    enabled = wasEnabled;
    shown = wasShown;
}

void ParticleSystem::SetWarmUpBudget(std::int64_t particleSteps) {
    g_warmUpBudget = particleSteps;
}

void ParticleSystem::GiveBackWarmUpShare() {
    g_pendingWarmUpWork -= warmUpWork_;
    // Zeroing the share makes repeated calls harmless, which matters because Update calls this
    // every time.
    warmUpWork_ = 0;
}

// Preload calls Step directly, since going through here would hand back the share it is counting.
void ParticleSystem::Update(float elapsed) {
    GiveBackWarmUpShare();
    Step(elapsed);
}

void ParticleSystem::Step(float elapsed) {
    // A fade started by a script runs to its end (and tells the queue), as on every other kind.
    SceneObject::Update(elapsed);
    // While invisible the simulation clock stands still, so particles resume where they were.
    if (!IsVisible()) return;
    const CycleChange change = simulation.Update(elapsed, position);
    if (soundFile.empty()) return;
    if (change == CycleChange::TurnedOff && g_soundManager) g_soundManager->StopSound(soundFile);
    if (change == CycleChange::TurnedOn) PlaySoundUnlessPlaying();
}

void ParticleSystem::Draw() {
    if (!IsVisible() || !drawable_ || texture.Id() == kNoTexture || !g_renderDevice) return;
    // AppendQuads only adds, so without this the squares of earlier draws would pile up.
    quads_.Clear();
    simulation.AppendQuads(quads_, opacity, g_app.maxPointSize);
    quads_.Draw(*g_renderDevice, texture.Id(), useAlpha ? BlendMode::Alpha : BlendMode::Additive,
                ScaleFilter::Point);
}

void ParticleSystem::Drag(std::int16_t x, std::int16_t y) {
    if (locked) return;
    position.x += static_cast<float>(x) - dragAnchor.x;
    position.z += static_cast<float>(y) - dragAnchor.y;
    // The anchor follows the pointer, so each call adds only the latest movement: from an anchor
    // of 100, x values of 110 and 115 move the object by 10 and then 5.
    dragAnchor = {static_cast<float>(x), static_cast<float>(y)};
}

void ParticleSystem::CopyFrom(const SceneObject& other) {
    SceneObject::CopyFrom(other);
    // Another kind of object hands over only its base part, and the settings here stay.
    if (const auto* system = dynamic_cast<const ParticleSystem*>(&other)) {
        simulation.settings = system->simulation.settings;
    }
    // Comes after the settings, which supply the timers; particles in flight are dropped.
    Initialise();
}

void ParticleSystem::SetEnabled(bool enable) {
    // The base call goes first so that IsVisible below sees the new state.
    SceneObject::SetEnabled(enable);
    if (!g_soundManager || soundFile.empty()) return;
    // In an off phase the sound is stopped, and the next switch to on in Step starts it.
    if (IsVisible() && (!simulation.settings.cycleOnOff || simulation.CycleOn())) {
        PlaySoundUnlessPlaying();
    } else {
        g_soundManager->StopSound(soundFile);
    }
}

// Showing the object may already have started its looping sound: it never plays twice.
void ParticleSystem::PlaySoundUnlessPlaying() {
    if (g_soundManager && !g_soundManager->IsSoundPlaying(soundFile)) {
        g_soundManager->PlaySound(soundFile, soundLoop, nullptr);
    }
}

void ParticleSystem::Save(RecordVisitor& out) {
    SceneObject::Save(out);
    VisitParticleChunk(out);
}

void ParticleSystem::Load(RecordVisitor& in) {
    SceneObject::Load(in);
    VisitParticleChunk(in);
    // Has to come between reading the settings and warming up: it would wipe the warmed-up
    // particles if it ran later.
    Initialise();
    if (simulation.settings.preLoad && simulation.Particles().empty()) Preload();
}

// Save and Load share this one list, so both visit the same fields in the same order. When the
// chunk cannot be begun, the settings keep their values.
void ParticleSystem::VisitParticleChunk(RecordVisitor& v) {
    if (!v.BeginChunk(kChunkParticles)) return;
    ParticleSettings& s = simulation.settings;
    v.Field("colour.r", s.colour[0]);
    v.Field("colour.g", s.colour[1]);
    v.Field("colour.b", s.colour[2]);
    v.Field("velocity.x", s.velocity.x);
    v.Field("velocity.y", s.velocity.y);
    v.Field("velocity.z", s.velocity.z);
    v.Field("density", s.density);
    v.Field("frequency", s.frequency);
    v.Field("intensity", s.intensity);
    v.Field("radius", s.radius);
    v.Field("bounceFactor", s.bounceFactor);
    v.Field("maxBounces", s.maxBounces);
    v.Field("particleSize", s.particleSize);
    v.Field("lifespan", s.lifespan);
    v.Field("emissionType", s.emissionType);
    v.Field("cycleOnOff", s.cycleOnOff);
    v.Field("onCycle", s.onCycle);
    v.Field("offCycle", s.offCycle);
    v.Field("renderOrtho", s.renderOrtho);
    v.Field("preLoad", s.preLoad);
    v.Field("wiggleFactor", s.wiggleFactor);
    v.Field("wiggleSpeed", s.wiggleSpeed);
    v.Field("gravity", s.gravity);
    v.Field("fadeInTime", s.fadeInTime);
    v.Field("fadeOutTime", s.fadeOutTime);
    v.Field("velocitySign.x", s.velocitySign[0]);
    v.Field("velocitySign.y", s.velocitySign[1]);
    v.Field("velocitySign.z", s.velocitySign[2]);
    v.EndBlock();
}
