// Particle systems as scene objects: texture, record, warm-up, sound with the cycle, drawing,
// fades and dragging.
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "scene/ParticleSystem.h"
#include "support/ObjectTestWorld.h"
#include "support/SceneCoreSupport.h"

namespace {

VerbEnd WaitForFade(EventQueue&, const EventCommand&) {
    return VerbEnd::Waits;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        SeedRandom(7);
        world.AddPicture("scenes\\particles\\spark.png", 16, 16, 0xFFFFFFFF);
        world.AddBytes("sounds\\fire.wav", SilentWave(3.0f));
        world.Start();
    }

    // A system read back from its record, as the scene reader makes it.
    std::unique_ptr<ParticleSystem> Loaded(ParticleSystem& source) {
        auto system = std::make_unique<ParticleSystem>();
        LoadRecord(*system, SaveRecord(source));
        return system;
    }

    int SoundChannels() { return static_cast<int>(world.sounds->BusyChannels().size()); }

    ObjectTestWorld world;
};

TEST_F(ParticleSystemTest, ItsTextureComesFromTheArchives) {
    ParticleSystem system;
    EXPECT_TRUE(system.SetName(u"scenes\\particles\\spark.png"));
    EXPECT_EQ(system.imageWidth, 16);
    EXPECT_EQ(world.device.textures.size(), 1u);
    ParticleSystem missing;
    EXPECT_FALSE(missing.SetName(u"scenes\\particles\\none.png"));
    // It still simulates while visible, but never draws.
    missing.enabled = true;
    missing.Update(0.1f);
    EXPECT_EQ(missing.simulation.Particles().size(), 5u);
    world.device.ClearCalls();
    missing.Draw();
    EXPECT_TRUE(world.device.CallsOf(RecordedCallKind::DrawTriangles).empty());
}

TEST_F(ParticleSystemTest, TheSystemChunkRoundTripsAndACutChunkKeepsTheRest) {
    ParticleSystem system;
    ParticleSettings& s = system.settings();
    s.colour = {0.5f, 0.25f, 1.0f};
    s.velocity = {1, 2, 3};
    s.density = 9;
    s.emissionType = 2;
    s.preLoad = false;
    s.fadeOutTime = 1.5f;
    s.velocitySign = {2, 0, 1};
    system.name.assign(u"scenes\\particles\\spark.png");
    const std::vector<std::uint8_t> bytes = SaveRecord(system);
    auto loaded = Loaded(system);
    EXPECT_EQ(SaveRecord(*loaded), bytes);
    EXPECT_EQ(loaded->settings().velocitySign[0], 2);
    EXPECT_TRUE(loaded->texture.Loaded());

    // 'SYST' with 14 fields: the first 14 settings, the defaults after them.
    std::vector<std::uint8_t> cut = bytes;
    const std::size_t chunk = cut.size() - 102;  // tag, count and 28 fields (96 bytes)
    ASSERT_EQ(std::string(cut.begin() + chunk, cut.begin() + chunk + 4), "TSYS");
    cut[chunk + 4] = 14;
    ParticleSystem partial;
    LoadRecord(partial, cut);
    EXPECT_EQ(partial.settings().density, 9);
    EXPECT_EQ(partial.settings().emissionType, 0);  // the 15th field
    EXPECT_TRUE(partial.settings().preLoad);
    EXPECT_EQ(partial.settings().velocitySign[1], 1);
}

TEST_F(ParticleSystemTest, LoadingWarmsTheSystemUpForFourAndAHalfSeconds) {
    ParticleSystem source;
    source.settings().renderOrtho = true;  // nothing lands, so every particle is still there
    auto warm = Loaded(source);
    EXPECT_NEAR(warm->simulation.SystemTime(), 4.5f, 0.01f);
    // About 50 a second; steps of 0.01 s reach the 0.1 s period after ten or eleven steps.
    EXPECT_GE(warm->simulation.Particles().size(), 200u);
    EXPECT_LE(warm->simulation.Particles().size(), 225u);
    EXPECT_FALSE(warm->enabled);  // the flags forced on for the warm-up are restored
    EXPECT_TRUE(warm->shown);
    source.settings().preLoad = false;
    EXPECT_TRUE(Loaded(source)->simulation.Particles().empty());
}

// Systems that have not run a frame yet share a warm-up budget of a few systems full to the
// limit: a damaged scene of hundreds of them loads at once. A system that runs, or goes, gives
// its share back.
TEST_F(ParticleSystemTest, WarmUpsOfSystemsThatHaveNotRunShareABudget) {
    ParticleSystem full;
    full.settings().density = 4096;
    full.settings().frequency = 0;
    full.settings().renderOrtho = true;  // nothing lands: full from the first step to the last
    ParticleSystem usual;
    std::vector<std::unique_ptr<ParticleSystem>> loaded;
    for (int i = 0; i < ParticleSystem::kWarmUpBudgetInFullSystems; ++i) {
        loaded.push_back(Loaded(full));
        EXPECT_NEAR(loaded.back()->simulation.SystemTime(), 4.5f, 0.01f) << i;
        EXPECT_EQ(loaded.back()->simulation.Particles().size(), ParticleSimulation::kMaxParticles);
    }
    EXPECT_LT(Loaded(usual)->simulation.SystemTime(), 0.05f);  // the budget is spent

    loaded.front()->Update(0.01f);  // it ran a frame
    EXPECT_NEAR(Loaded(usual)->simulation.SystemTime(), 4.5f, 0.01f);
    loaded.clear();
    EXPECT_NEAR(Loaded(full)->simulation.SystemTime(), 4.5f, 0.01f);
}

TEST_F(ParticleSystemTest, AHiddenSystemNeitherMovesNorEmits) {
    ParticleSystem system;
    system.SetEnabled(true);
    system.Update(0.1f);
    const auto count = system.simulation.Particles().size();
    const float y = system.simulation.Particles()[0].position.y;
    system.Hide();
    system.Update(0.5f);
    EXPECT_EQ(system.simulation.Particles().size(), count);
    EXPECT_EQ(system.simulation.Particles()[0].position.y, y);
}

TEST_F(ParticleSystemTest, ItDrawsOneSquareAParticleAddedOrBlendedByAlpha) {
    for (bool alpha : {false, true}) {
        ParticleSystem system;
        ASSERT_TRUE(system.SetName(u"scenes\\particles\\spark.png"));
        system.useAlpha = alpha;
        system.settings().intensity = 3;
        system.SetEnabled(true);
        system.Update(0.1f);
        world.device.ClearCalls();
        system.Draw();
        const auto draws = world.device.CallsOf(RecordedCallKind::DrawTriangles);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0]->blend, alpha ? BlendMode::Alpha : BlendMode::Additive);
        EXPECT_EQ(draws[0]->vertices.size(), 5u * 3u * 4u);
        EXPECT_EQ(draws[0]->indices.size(), 5u * 3u * 6u);
        EXPECT_EQ(draws[0]->texture, system.texture.Id());
    }
}

TEST_F(ParticleSystemTest, AFadeOnASystemCompletesAndTellsTheQueue) {
    ParticleSystem system;
    ASSERT_TRUE(system.SetName(u"scenes\\particles\\spark.png"));
    system.SetEnabled(true);
    world.queue.verbs().set(u"fade", WaitForFade);
    world.queue.enqueueScript(u"fade out sparks", nullptr);
    world.queue.updateQueue(0.01f);
    ASSERT_TRUE(world.queue.isCommandRunning());
    system.StartFade(true, &world.queue);
    for (int i = 0; i < 16; ++i) system.Update(0.025f);
    world.device.ClearCalls();
    system.Draw();
    const auto draws = world.device.CallsOf(RecordedCallKind::DrawTriangles);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_LE(draws[0]->vertices[0].color.a, 128);  // the opacity caps the particles' alpha
    for (int i = 0; i < 16; ++i) system.Update(0.025f);
    EXPECT_FALSE(system.shown);
    EXPECT_FALSE(world.queue.isCommandRunning());
}

TEST_F(ParticleSystemTest, TheSoundPlaysOnceWhileVisibleAndFollowsTheCycle) {
    ParticleSystem system;
    system.soundFile.assign(u"sounds\\fire.wav");
    system.soundLoop = true;
    system.SetEnabled(true);
    EXPECT_EQ(SoundChannels(), 1);  // showing it and enabling it do not start it twice
    system.SetEnabled(false);
    EXPECT_EQ(SoundChannels(), 0);

    system.settings().cycleOnOff = true;
    system.settings().onCycle = 1.0f;
    system.settings().offCycle = 1.0f;
    system.Initialise();
    system.SetEnabled(true);
    EXPECT_EQ(SoundChannels(), system.simulation.CycleOn() ? 1 : 0);
    for (int phase = 0; phase < 4; ++phase) {
        const bool wasOn = system.simulation.CycleOn();
        for (int i = 0; i < 100 && system.simulation.CycleOn() == wasOn; ++i) system.Update(0.05f);
        EXPECT_EQ(SoundChannels(), system.simulation.CycleOn() ? 1 : 0) << phase;
    }
}

TEST_F(ParticleSystemTest, DraggingMovesTheEmitterInXAndDepth) {
    ParticleSystem system;
    system.position = {10, 20, 30};
    system.BeginDrag(100, 100);
    system.Drag(105, 90);
    EXPECT_EQ(system.position.x, 15.0f);
    EXPECT_EQ(system.position.y, 20.0f);
    EXPECT_EQ(system.position.z, 20.0f);
}

TEST_F(ParticleSystemTest, DeviceLossRecreatesTheTexture) {
    ParticleSystem system;
    ASSERT_TRUE(system.SetName(u"scenes\\particles\\spark.png"));
    system.SetEnabled(true);
    system.Update(0.1f);
    system.ReleaseDeviceObjects();
    EXPECT_TRUE(world.device.textures.empty());
    world.device.ClearCalls();
    system.Draw();
    EXPECT_TRUE(world.device.CallsOf(RecordedCallKind::DrawTriangles).empty());
    system.RestoreDeviceObjects();
    system.Draw();
    EXPECT_EQ(world.device.CallsOf(RecordedCallKind::DrawTriangles).size(), 1u);
}

}  // namespace
