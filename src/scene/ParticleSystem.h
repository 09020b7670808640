#pragma once
// A particle system placed in a scene file: sparks, dust, magic, rain or snow. It emits
// particles from its position, moves them (ParticleSimulation), switches its sound with its
// on/off cycle and draws each particle as a square of the particle size, added to the scene or
// blended by alpha.
#include "scene/ParticleSimulation.h"
#include "scene/ParticleTexture.h"
#include "scene/QuadBatch.h"
#include "scene/SceneObject.h"

class ParticleSystem : public SceneObject {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // Loads the texture from the archives; false when it is missing, and the system then
    // simulates without ever drawing.
    bool SetName(WStringView text) override;
    void Draw() override;
    // The fade step, then (while visible) one simulation step. A system that has run gives back
    // its share of the warm-up budget.
    void Update(float elapsed) override;
    // Moves the emitter in x and depth.
    void Drag(std::int16_t x, std::int16_t y) override;
    void CopyFrom(const SceneObject& other) override;
    void Save(RecordVisitor& out) override;
    void Load(RecordVisitor& in) override;
    // The sound plays while the system is visible and its cycle (if any) is on.
    void SetEnabled(bool enable) override;
    void ReleaseDeviceObjects() override;
    void RestoreDeviceObjects() override;

    virtual bool LoadTexture(WStringView path);
    // Frees every particle, the texture and the vertex storage.
    virtual void ReleaseTexture();

    // Back to no particles, time 0, a fresh emission period and cycle phase.
    void Initialise();
    // 4.5 seconds of simulation, as though the system had been running before the scene opened.
    // The warm-ups of systems that have not run a frame yet share a budget (below); once it is
    // spent, a warm-up ends early and its system starts with fewer particles in flight.
    void Preload();

    // The shared warm-up budget: the work of this many systems full to the particle limit for
    // the whole warm-up. No scene made as intended comes near it; a damaged one with hundreds of
    // full systems would otherwise take seconds to load. A system gives its share back when it runs
    // its first frame or goes.
    static constexpr int kWarmUpBudgetInFullSystems = 4;
    // A program that reads thousands of damaged scenes a second (the scene file fuzz target)
    // lowers the budget; counted in particle steps: the particles alive after each warm-up step,
    // plus one for the step itself.
    static void SetWarmUpBudget(std::int64_t particleSteps);

    ParticleSettings& settings() { return simulation.settings; }
    ParticleSimulation simulation;
    ParticleTexture texture;

private:
    void VisitParticleChunk(RecordVisitor& v);
    void PlaySoundUnlessPlaying();
    // One update: the fade step, then (while visible) one simulation step.
    void Step(float elapsed);
    void GiveBackWarmUpShare();

    std::int64_t warmUpWork_ = 0;  // this system's part of the shared warm-up budget

    // The vertex storage: it exists only while the texture does and the device is not lost.
    bool drawable_ = false;
    QuadBatch quads_;
};
