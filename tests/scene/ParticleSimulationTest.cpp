// Scene particle systems with a fixed seed: emission, bounces, floors, scatter, fades, drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "scene/ParticleSimulation.h"

namespace {

// Runs the particle simulation without a window: settings go in, Update emits, moves and removes
// particles, and AppendQuads turns the live ones into screen quads. Each test starts from the same
// random seed and a fresh simulation, so a run can be repeated exactly. The point passed to Update
// is where new particles start, except for scatter, and a particle already launched no longer
// follows it. Tests that change the frequency call Initialise afterwards, before the first Update.
class ParticleSimulationTest : public ::testing::Test {
protected:
    void SetUp() override { SeedRandom(1234); }

    // One particle launched from the origin, then no more emission.
    void LaunchOne() {
        // One particle per emission, and emissions 0.01 seconds apart, so the loop below can stop
        // after the very first one. With emission then switched off, Particles()[0] stays the same
        // particle for as long as it lives.
        sim.settings.density = 1;
        sim.settings.frequency = 0.01f;
        sim.Initialise();
        while (sim.Particles().empty()) sim.Update(0.01f, {});
        sim.stopEmitting = true;
    }

    ParticleSimulation sim;
};

TEST_F(ParticleSimulationTest, TheDefaultEmitterAddsFiftyParticlesASecond) {
    for (int i = 0; i < 20; ++i) sim.Update(0.05f, {});
    EXPECT_EQ(sim.Particles().size(), 50u);
    for (int i = 0; i < 20; ++i) sim.Update(0.05f, {});
    // The count doubles exactly, so no particle has died within the first two seconds.
    EXPECT_EQ(sim.Particles().size(), 100u);
}

TEST_F(ParticleSimulationTest, EachParticleBouncesThreeTimesAtAQuarterOfItsSpeed) {
    LaunchOne();
    std::vector<float> launchSpeeds{sim.Particles()[0].launchVelocity.y};
    std::int16_t bounces = 0;
    // The cap of 100000 steps (100 seconds) ends the test if the particle never dies. Steps of a
    // millisecond are short enough to see each bounce separately; a launch at 80 would be followed
    // by 20, 5 and 1.25.
    for (int i = 0; i < 100000 && !sim.Particles().empty(); ++i) {
        sim.Update(0.001f, {});
        // The last fall removes the particle inside Update, so the list must be checked again
        // before it is indexed.
        if (sim.Particles().empty()) break;
        const SceneParticle& p = sim.Particles()[0];
        if (p.bounces != bounces) {
            bounces = p.bounces;
            EXPECT_EQ(p.position.y, 0.0f);  // relaunched from the floor
            launchSpeeds.push_back(p.launchVelocity.y);
        }
    }
    EXPECT_TRUE(sim.Particles().empty());  // gone after the fourth fall below the floor
    ASSERT_EQ(launchSpeeds.size(), 4u);
    for (std::size_t i = 1; i < launchSpeeds.size(); ++i) {
        EXPECT_FLOAT_EQ(launchSpeeds[i], launchSpeeds[i - 1] * 0.25f);
    }
}

TEST_F(ParticleSimulationTest, ALifespanEndingWithBouncesLeftRelaunches) {
    sim.settings.lifespan = 0.5f;
    LaunchOne();
    const float launchY = sim.Particles()[0].launchVelocity.y;
    // 51 steps make 0.51 seconds: just past the lifespan in spite of rounding, and too short for a
    // second one.
    for (int i = 0; i < 51; ++i) sim.Update(0.01f, {});
    ASSERT_EQ(sim.Particles().size(), 1u);
    const SceneParticle& p = sim.Particles()[0];
    EXPECT_EQ(p.bounces, 1);
    EXPECT_EQ(p.launchPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(p.launchVelocity.y, launchY * 0.25f);
}

TEST_F(ParticleSimulationTest, RenderOrthoLetsParticlesFallThroughTheFloor) {
    sim.settings.renderOrtho = true;
    LaunchOne();
    for (int i = 0; i < 2000; ++i) sim.Update(0.01f, {});
    // Still alive after 20 simulated seconds, as there is no floor to bounce on or die at.
    ASSERT_EQ(sim.Particles().size(), 1u);
    EXPECT_LT(sim.Particles()[0].position.y, -100.0f);
    EXPECT_EQ(sim.Particles()[0].bounces, 0);
}

TEST_F(ParticleSimulationTest, ScatterParticlesLandAroundTheCentre) {
    sim.settings.emissionType = static_cast<std::int16_t>(EmissionType::Scatter);
    sim.settings.radius = 10;
    sim.settings.density = 2000;
    sim.settings.frequency = 0.01f;
    sim.Initialise();
    // The point given here is not added to scatter positions: they stay within -10 to 9 although
    // it lies at 400, 300.
    sim.Update(0.01f, {400.0f, 300.0f, 0.0f});
    ASSERT_EQ(sim.Particles().size(), 2000u);
    float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
    for (const SceneParticle& p : sim.Particles()) {
        lowX = std::min(lowX, p.position.x), highX = std::max(highX, p.position.x);
        lowY = std::min(lowY, p.position.y), highY = std::max(highY, p.position.y);
    }
    // Offsets are whole numbers from -radius to radius - 1, 20 values in all. With 2000 particles,
    // both ends of the range are practically certain to turn up, so they can be compared exactly.
    EXPECT_EQ(lowX, -10.0f);
    EXPECT_EQ(highX, 9.0f);
    EXPECT_EQ(lowY, -10.0f);
    EXPECT_EQ(highY, 9.0f);
    sim.Update(0.01f, {});
    EXPECT_EQ(sim.Particles()[0].position.x, sim.Particles()[0].launchPosition.x);  // they stay
}

TEST_F(ParticleSimulationTest, ARadiusOfZeroPutsEveryParticleOnThePoint) {
    // The random range has no width here, a case the emitter must handle without failing.
    sim.settings.radius = 0;
    sim.Update(0.1f, {5.0f, 6.0f, 7.0f});
    ASSERT_FALSE(sim.Particles().empty());
    EXPECT_EQ(sim.Particles()[0].launchPosition.x, 5.0f);
    EXPECT_EQ(sim.Particles()[0].launchPosition.z, 7.0f);
}

TEST_F(ParticleSimulationTest, RainFallsWithTheSystemVelocityAndDiesBelowTheView) {
    sim.settings.emissionType = static_cast<std::int16_t>(EmissionType::RainOrSnow);
    sim.settings.velocity = {0.0f, -100.0f, 0.0f};
    sim.settings.density = 1;
    // One long update emits a single particle, and the next emission is too far off to disturb the
    // seconds that follow.
    sim.settings.frequency = 1000.0f;
    sim.Initialise();
    sim.Update(1000.0f, {0.0f, 250.0f, 0.0f});
    ASSERT_EQ(sim.Particles().size(), 1u);
    // The particle has not moved in the update that emitted it, so this second takes it from 250
    // to 150.
    sim.Update(1.0f, {});
    EXPECT_FLOAT_EQ(sim.Particles()[0].position.y, 150.0f);
    for (int i = 0; i < 4; ++i) sim.Update(1.0f, {});
    EXPECT_FLOAT_EQ(sim.Particles()[0].position.y, -250.0f);
    // This step would bring it to -350, below the view.
    sim.Update(1.0f, {});
    EXPECT_TRUE(sim.Particles().empty());
}

TEST_F(ParticleSimulationTest, EmissionStopsAtTheLimit) {
    sim.settings.density = 5000;
    // Without a floor no particle dies there and makes room for a new one.
    sim.settings.renderOrtho = true;
    sim.Update(0.1f, {});
    EXPECT_EQ(sim.Particles().size(), ParticleSimulation::kMaxParticles);
    sim.Update(0.1f, {});
    EXPECT_EQ(sim.Particles().size(), ParticleSimulation::kMaxParticles);
}

TEST_F(ParticleSimulationTest, TheCycleEmitsForItsOnTimeAndPausesForItsOffTime) {
    sim.settings.cycleOnOff = true;
    // Particles must not die on the floor here, or the differences in the count would not equal
    // the number emitted.
    sim.settings.renderOrtho = true;
    sim.Initialise();
    // Run to the start of an on phase, whichever phase it began in.
    int changes = 0;
    while (true) {
        const CycleChange change = sim.Update(0.05f, {});
        if (change == CycleChange::TurnedOn) break;
        // This counts updates: 1000 of them are 50 seconds, far more than one on and one off
        // phase.
        ASSERT_LT(++changes, 1000);
    }
    const std::size_t atOn = sim.Particles().size();
    CycleChange change = CycleChange::None;
    int updates = 0;
    while (change != CycleChange::TurnedOff) {
        change = sim.Update(0.05f, {});
        ++updates;
    }
    // The change is seen only at the end of an update, so the time may be off by one step of 0.05
    // seconds.
    EXPECT_NEAR(updates * 0.05f, 3.0f, 0.06f);
    // Three seconds at the default 50 particles a second.
    EXPECT_NEAR(static_cast<float>(sim.Particles().size() - atOn), 150.0f, 5.0f);
    const std::size_t atOff = sim.Particles().size();
    updates = 0;
    while (change != CycleChange::TurnedOn) {
        // Checked before each update, because the one that reports TurnedOn may already emit.
        EXPECT_EQ(sim.Particles().size(), atOff);  // nothing emitted in the pause
        change = sim.Update(0.05f, {});
        ++updates;
    }
    EXPECT_NEAR(updates * 0.05f, 5.0f, 0.06f);
}

// Each particle is drawn `intensity` times; past 255 copies one more could not change a pixel,
// so a damaged intensity draws no more than that.
TEST_F(ParticleSimulationTest, IntensityDrawsEachParticleThatManyTimes) {
    struct Case {
        std::int16_t intensity;
        std::size_t quadsPerParticle;
    };
    for (const Case& c :
         {Case{3, 3}, Case{1, 1}, Case{0, 0}, Case{-4, 0}, Case{255, 255}, Case{32767, 255}}) {
        SeedRandom(1234);
        // A new simulation drops the particles and settings of the case before; 0.1 seconds then
        // give five particles.
        sim = ParticleSimulation();
        sim.settings.intensity = c.intensity;
        sim.Update(0.1f, {});
        ASSERT_EQ(sim.Particles().size(), 5u);
        QuadBatch batch;
        sim.AppendQuads(batch, 255, 64.0f);
        EXPECT_EQ(batch.QuadCount(), 5 * c.quadsPerParticle) << c.intensity;
        EXPECT_EQ(batch.Vertices().size(), 4 * 5 * c.quadsPerParticle) << c.intensity;
    }
}

TEST_F(ParticleSimulationTest, AParticleIsASquareOfItsSizeCentredOnIt) {
    sim.settings.particleSize = 10.0f;
    sim.settings.colour = {1.0f, 0.5f, 0.0f};
    LaunchOne();
    QuadBatch batch;
    sim.AppendQuads(batch, 255, 64.0f);
    ASSERT_EQ(batch.QuadCount(), 1u);
    const SceneParticle& p = sim.Particles()[0];
    const Vertex& topLeft = batch.Vertices()[0];
    const Vertex& bottomRight = batch.Vertices()[2];
    // Particle space has its origin at the middle of an 800 x 600 view with y upwards, so x gains
    // 400 and y is taken from 300. Half the size, 5, leads from the centre to the corner.
    EXPECT_FLOAT_EQ(topLeft.x, p.position.x + 400.0f - 5.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 300.0f - p.position.y - 5.0f);
    EXPECT_FLOAT_EQ(bottomRight.x - topLeft.x, 10.0f);
    // 0.5 x 255 is 127.5, rounded up to 128.
    EXPECT_EQ(topLeft.color, (Color{255, 128, 0, 255}));
    // The device's largest point size caps it.
    batch.Clear();
    sim.AppendQuads(batch, 255, 6.0f);
    EXPECT_FLOAT_EQ(batch.Vertices()[2].x - batch.Vertices()[0].x, 6.0f);
}

TEST_F(ParticleSimulationTest, FadesAndOpacitySetTheAlpha) {
    struct Case {
        float fadeIn, fadeOut, age;
        std::int16_t opacity;
        std::uint8_t alpha;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 0.5f, 255, 128},  // half way through the fade-in
        {0.0f, 2.0f, 8.0f, 255, 255},  // before the fade-out (lifespan 10)
        {0.0f, 2.0f, 9.5f, 255, 64},   // three quarters through it
        {0.0f, 0.0f, 5.0f, 100, 100},  // capped by the object's opacity
        {1.0f, 0.0f, 0.8f, 100, 100},
    };
    for (const Case& c : cases) {
        sim = ParticleSimulation();
        sim.settings.fadeInTime = c.fadeIn;
        sim.settings.fadeOutTime = c.fadeOut;
        sim.settings.lifespan = 10.0f;
        // Without this, one long step could carry the particle to the floor, and the bounce would
        // relaunch it and spoil its age.
        sim.settings.renderOrtho = true;
        sim.settings.density = 1;
        sim.settings.frequency = 0.25f;
        sim.Initialise();
        sim.Update(0.25f, {});  // emitted at time 0.25
        // Further emissions during the ageing step would add quads to the one being checked.
        sim.stopEmitting = true;
        sim.Update(c.age, {});
        QuadBatch batch;
        sim.AppendQuads(batch, c.opacity, 64.0f);
        ASSERT_EQ(batch.QuadCount(), 1u);
        // At age 9.5 a quarter of the fade-out is left: 0.25 x 255 = 63.75, so 64. The opacity is
        // a ceiling, not a factor: in the last case the fade gives 204, which is cut to 100, where
        // multiplying would give 80.
        EXPECT_EQ(batch.Vertices()[0].color.a, c.alpha)
            << c.fadeIn << " " << c.fadeOut << " " << c.age;
    }
}

TEST_F(ParticleSimulationTest, WiggleMovesTheDrawnParticleSideways) {
    sim.settings.wiggleFactor = 3.0f;
    sim.settings.wiggleSpeed = 2.0f;
    LaunchOne();
    sim.Update(0.25f, {});
    const SceneParticle& p = sim.Particles()[0];
    QuadBatch batch;
    sim.AppendQuads(batch, 255, 64.0f);
    // Vertices 0 and 1 are the two top corners, so their mean is the centre as drawn. The sway is
    // added only there; the stored position stays free of it.
    const float centreX = (batch.Vertices()[0].x + batch.Vertices()[1].x) / 2;
    EXPECT_NEAR(centreX, p.position.x + 400.0f + 3.0f * std::sin(p.wigglePhase), 1e-3f);
}

TEST_F(ParticleSimulationTest, ParticlesOutsideTheDepthRangeAreNotDrawn) {
    sim.settings.renderOrtho = true;
    sim.Update(0.1f, {0.0f, 0.0f, 20000.0f});
    QuadBatch batch;
    sim.AppendQuads(batch, 255, 64.0f);
    // Shows that the particles exist and were skipped in drawing; an empty list would give no
    // quads either.
    EXPECT_FALSE(sim.Particles().empty());
    EXPECT_EQ(batch.QuadCount(), 0u);
}

}  // namespace
