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
    // The fade step, then (while visible) one simulation step.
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
    void Preload();

    ParticleSettings& settings() { return simulation.settings; }
    ParticleSimulation simulation;
    ParticleTexture texture;

private:
    void VisitParticleChunk(RecordVisitor& v);
    void PlaySoundUnlessPlaying();

    // The vertex storage: it exists only while the texture does and the device is not lost.
    bool drawable_ = false;
    QuadBatch quads_;
};
