// Code-created particle effects: rings, halos, paths, chained effects and the particle rules.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/Random.h"
#include "scene/ChainedEffect.h"
#include "scene/EffectEmitter.h"
#include "scene/HaloEmitter.h"
#include "scene/PathEmitter.h"
#include "scene/RingEmitter.h"
#include "support/ParticleTestSupport.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

class EmitterTest : public ::testing::Test {
protected:
    // A fixed seed gives every test the same random numbers on each run, so its checks can't pass
    // or fail by luck.
    void SetUp() override { SeedRandom(99); }

    // Counts quads from the vertices, four to a quad, of the first draw call only; an emitter that
    // draws nothing gives 0. Earlier calls are cleared first so that they don't count.
    std::size_t DrawnQuads(SceneObject& emitter) {
        device.ClearCalls();
        emitter.Draw();
        const auto draws = device.CallsOf(RecordedCallKind::DrawTriangles);
        return draws.empty() ? 0 : draws[0]->vertices.size() / 4;
    }

    // Declared before deviceGlobal, which holds its address: members are destroyed in reverse
    // order, so the device outlives its registration.
    RecordingRenderDevice device;
    ScopedGlobal<RenderDevice> deviceGlobal{g_renderDevice, &device};
};

float AngleOf(const EmitterParticle& p, const Vec3& centre) {
    return std::atan2(p.position.y - centre.y, p.position.x - centre.x);
}

// The difference of two angles, brought into -pi..pi.
float AngleBetween(float a, float b) {
    // remainder takes off the nearest multiple of a full turn: for a = 3.1 and b = -3.1 the plain
    // difference is -6.2, the result about 0.083.
    return std::remainder(b - a, kTwoPi);
}

TEST_F(EmitterTest, ARingOfTenIsEvenlySpacedAndTheNextRingContinuesTheSharedAngle) {
    // The angle is static, shared by all rings, and would otherwise hold whatever an earlier test
    // left in it.
    RingEmitter::SetSharedAngle(0.3f);
    InMemoryTexture<RingEmitter> ring(400.0f, 300.0f, 10.0f);
    ASSERT_TRUE(ring.Configure(u"dot", 10, 0, 10.0f, 0));
    ring.SetAngleStep(kTwoPi);
    ring.Spawn();
    ASSERT_EQ(ring.liveCount, 10u);
    const Vec3 centre = ring.emitterPosition;
    EXPECT_FLOAT_EQ(centre.x, 0.0f);
    for (std::size_t i = 0; i < 10; ++i) {
        const EmitterParticle& p = ring.Particles()[i];
        EXPECT_NEAR(std::hypot(p.position.x, p.position.y), 10.0f, 1e-4f);
        // The angle advances before a particle is placed: the first sits at 0.3 + 0.628 and the
        // tenth is back at 0.3, a full turn on.
        EXPECT_NEAR(AngleBetween(0.3f + (i + 1) * kTwoPi / 10, AngleOf(p, centre)), 0.0f, 1e-4f);
        // Moving outward at the ring's speed.
        EXPECT_NEAR(p.velocity.x * p.position.y - p.velocity.y * p.position.x, 0.0f, 1e-2f);
        EXPECT_NEAR(std::hypot(p.velocity.x, p.velocity.y), 50.0f, 1e-3f);
    }
    ring.Spawn();  // full: no room for another ring
    EXPECT_EQ(ring.liveCount, 10u);

    const float endOfFirst = RingEmitter::SharedAngle();
    InMemoryTexture<RingEmitter> second(100.0f, 100.0f, 5.0f);
    ASSERT_TRUE(second.Configure(u"dot", 4, 0, 4.0f, 0));
    second.SetAngleStep(std::numbers::pi_v<float>);
    second.Spawn();
    // Half a turn over four particles is pi/4 each, so this one lies pi/4 beyond the angle where
    // the first ring stopped.
    EXPECT_NEAR(AngleBetween(endOfFirst, AngleOf(second.Particles()[0], second.emitterPosition)),
                std::numbers::pi_v<float> / 4, 1e-4f);
}

TEST_F(EmitterTest, ASpawnIntervalOfZeroSpawnsOnEveryUpdateWhileThereIsRoom) {
    InMemoryTexture<EffectEmitter> emitter(400.0f, 300.0f);
    ASSERT_TRUE(emitter.Configure(u"dot", 5, 0, 1.0f, 0));
    // Far longer than the 0.08 seconds simulated, so no particle dies and the count rises by one
    // an update to the limit of 5.
    emitter.SetLifetime(100.0f, 0);
    for (std::uint32_t i = 1; i <= 8; ++i) {
        emitter.Update(0.01f);
        EXPECT_EQ(emitter.liveCount, std::min(i, 5u));
    }
}

TEST_F(EmitterTest, ConfigureFailsWithoutParticlesOrTextureAndTheEmitterNeverDraws) {
    struct Case {
        const char16_t* texture;
        std::int32_t maxParticles;
        bool configuredBefore;  // a successful configuration came first, and particles with it
    };
    for (const Case& c :
         {Case{u"dot", 0, false}, Case{u"dot", -3, false}, Case{u"missing", 10, false},
          Case{u"missing", 10, true}, Case{u"dot", 0, true}}) {
        InMemoryTexture<EffectEmitter> emitter(400.0f, 300.0f);
        if (c.configuredBefore) {
            ASSERT_TRUE(emitter.Configure(u"dot", 10, 0, 5.0f, 0));
            emitter.Spawn();
        }
        EXPECT_FALSE(emitter.Configure(c.texture, c.maxParticles, 0, 5.0f, 0));
        emitter.Spawn();
        emitter.Update(0.1f);
        // After an earlier success the number of particles left alive isn't checked; what holds in
        // both cases is that nothing is drawn.
        if (!c.configuredBefore) {
            EXPECT_EQ(emitter.liveCount, 0u);
        }
        EXPECT_EQ(DrawnQuads(emitter), 0u);
    }
}

// Additive particles: with shrinkOut they shrink to nothing after their lifetime, without it
// they vanish when it ends.
TEST_F(EmitterTest, AdditiveParticlesShrinkAfterTheirLifetimeOnlyWithShrinkOut) {
    struct Case {
        bool shrinkOut;
        // In seconds: the ring keeps its default lifetime of 1, and shrinking takes a further
        // second.
        float goneAfter;
    };
    for (const Case& c : {Case{true, 2.0f}, Case{false, 1.0f}}) {
        InMemoryTexture<RingEmitter> ring(400.0f, 300.0f, 10.0f);
        ASSERT_TRUE(ring.Configure(u"dot", 10, 0, 10.0f, 0));
        ring.SetModes(true, false, c.shrinkOut);
        ring.Spawn();
        float elapsed = 0;
        // Stays at -1, and fails the check below, if the particles die before the sample at 0.9
        // seconds is taken.
        float scaleAtLifetime = -1;
        while (ring.liveCount > 0 && elapsed < 5.0f) {
            ring.Update(0.01f);
            elapsed += 0.01f;
            if (std::fabs(elapsed - 0.9f) < 0.005f) scaleAtLifetime = ring.Particles()[0].scale;
        }
        EXPECT_FLOAT_EQ(scaleAtLifetime, 1.0f) << "no shrinking before the end of the lifetime";
        EXPECT_NEAR(elapsed, c.goneAfter, 0.03f) << c.shrinkOut;
        EXPECT_TRUE(ring.IsFinished());
    }
}

TEST_F(EmitterTest, NonAdditiveParticlesFadeInAndOutOverASecond) {
    InMemoryTexture<EffectEmitter> emitter(400.0f, 300.0f);
    // The interval of 1000 seconds keeps the single slot empty once the particle has died; with 0
    // the next update would fill it and the count would not stay at 0.
    ASSERT_TRUE(emitter.Configure(u"dot", 1, 1000.0f, 1.0f, 0));
    emitter.SetLifetime(1.0f, 0);
    emitter.fadeIn = emitter.fadeOut = true;
    emitter.Spawn();
    EXPECT_EQ(emitter.Particles()[0].alpha, 0.0f);
    for (int i = 0; i < 50; ++i) emitter.Update(0.01f);
    EXPECT_NEAR(emitter.Particles()[0].alpha, 0.5f, 1e-3f);
    for (int i = 0; i < 60; ++i) emitter.Update(0.01f);
    EXPECT_FLOAT_EQ(emitter.Particles()[0].alpha, 1.0f);
    EXPECT_FALSE(emitter.Particles()[0].fadingIn);
    // The lifetime counts only after the fade-in; then it fades out over a second.
    for (int i = 0; i < 150; ++i) emitter.Update(0.01f);
    ASSERT_EQ(emitter.liveCount, 1u);
    // At 2.6 seconds: fade-in to 1, lifetime to 2, then 0.6 of the fade-out, leaving an alpha near
    // 0.4. A lifetime counted from birth would have ended the particle at about 2 seconds.
    EXPECT_LT(emitter.Particles()[0].alpha, 0.6f);
    for (int i = 0; i < 60; ++i) emitter.Update(0.01f);
    EXPECT_EQ(emitter.liveCount, 0u);
}

TEST_F(EmitterTest, DieWhenShrunkKeepsAParticlePastItsLifetimeUntilItHasShrunk) {
    InMemoryTexture<EffectEmitter> emitter(400.0f, 300.0f);
    ASSERT_TRUE(emitter.Configure(u"dot", 1, 1000.0f, 1.0f, 0));
    emitter.SetLifetime(0.5f, 0);
    emitter.SetParticleLook(10.0f, false, true, true, true);  // grows in, then shrinks out
    emitter.Spawn();
    // 1.02 seconds: growing takes one, so the particle is just full size and has hardly begun to
    // shrink, though its lifetime of 0.5 is long over.
    for (int i = 0; i < 102; ++i) emitter.Update(0.01f);
    ASSERT_EQ(emitter.liveCount, 1u);  // grown to full size and past its lifetime
    EXPECT_FALSE(emitter.Particles()[0].growingIn);
    EXPECT_GT(emitter.Particles()[0].scale, 0.95f);
    for (int i = 0; i < 105; ++i) emitter.Update(0.01f);
    EXPECT_EQ(emitter.liveCount, 0u);  // gone once it has shrunk to nothing
}

TEST_F(EmitterTest, AHaloSpreadsEachBatchAroundItsOwnAngleAtRest) {
    InMemoryTexture<HaloEmitter> halo(200.0f, 100.0f, 30.0f);
    ASSERT_TRUE(halo.Configure(u"dot", 12, 0, 4.0f, 0));
    halo.Spawn();
    const Vec3 centre = halo.emitterPosition;
    // View (200, 100) becomes (200 - 400, 300 - 100): the origin is the middle of an 800 x 600
    // view and y points up.
    EXPECT_FLOAT_EQ(centre.x, -200.0f);
    EXPECT_FLOAT_EQ(centre.y, 200.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        const EmitterParticle& p = halo.Particles()[i];
        // Unlike a ring, a batch has its first particle at angle 0; the others follow at quarter
        // turns.
        EXPECT_NEAR(AngleBetween(i * kTwoPi / 4, AngleOf(p, centre)), 0.0f, 1e-4f);
        EXPECT_EQ(p.velocity.x, 0.0f);
        EXPECT_EQ(p.velocity.y, 0.0f);
    }
    EXPECT_LE(halo.angleStep, kTwoPi);
}

TEST_F(EmitterTest, APathTravelsBetweenItsPointsAndFinishesUnlessContinuous) {
    const ViewPoint points[] = {{100.0f, 100.0f}, {300.0f, 500.0f}};
    for (bool continuousPath : {false, true}) {
        // The speed of 0.5 is in whole paths per second, so this one takes two seconds from (-300,
        // 200) to (-100, -200) and passes (-200, 0) after one.
        InMemoryTexture<PathEmitter> path(points, continuousPath, 0.5f);
        ASSERT_TRUE(path.Configure(u"dot", 100, 0.1f, 1.0f, 0));
        path.SetLifetime(0.2f, 0);
        EXPECT_FLOAT_EQ(path.emitterPosition.x, -300.0f);
        for (int i = 0; i < 100; ++i) path.Update(0.01f);  // half way
        EXPECT_NEAR(path.emitterPosition.x, -200.0f, 0.1f);
        EXPECT_NEAR(path.emitterPosition.y, 0.0f, 0.1f);
        EXPECT_GT(path.liveCount, 0u);
        for (int i = 0; i < 150; ++i) path.Update(0.01f);
        EXPECT_EQ(path.travelling, continuousPath);
        // A path that isn't continuous ended at 2 seconds; one more second lets its last
        // particles, which live 0.2 seconds, die out before IsFinished is asked.
        for (int i = 0; i < 100; ++i) path.Update(0.01f);
        EXPECT_EQ(path.IsFinished(), !continuousPath);
    }
}

TEST_F(EmitterTest, AChainedEffectBurstsItsRingWhenThePathArrivesAndRepeats) {
    const ViewPoint points[] = {{597.0f, 441.0f}, {4.0f, 4.0f}};
    auto path = std::make_unique<InMemoryTexture<PathEmitter>>(points, false, 1.0f);
    ASSERT_TRUE(path->Configure(u"dot", 500, 0.01f, 3.0f, 2.0f));
    path->SetLifetime(0.5f, 0);
    auto ring = std::make_unique<InMemoryTexture<RingEmitter>>(9.0f, 9.0f, 15.0f);
    ASSERT_TRUE(ring->Configure(u"dot", 15, 0, 15.0f, 0));
    ring->SetAngleStep(kTwoPi);
    // The chain takes ownership of the ring below; this pointer is valid for as long as the chain
    // keeps it.
    RingEmitter* ringPtr = ring.get();
    ChainedEffect chain(std::move(path), std::move(ring), true);
    for (int i = 0; i < 90; ++i) chain.Update(0.01f);
    EXPECT_EQ(chain.phase, ChainedEffect::kTravelling);
    EXPECT_EQ(ringPtr->liveCount, 0u);
    // A path of speed 1.0 arrives at about 1 second, so within these 20 updates. Stopping at the
    // change of phase lets the checks see the ring right after its burst, with all 15 particles
    // alive.
    for (int i = 0; i < 20 && chain.phase == ChainedEffect::kTravelling; ++i) chain.Update(0.01f);
    EXPECT_EQ(chain.phase, ChainedEffect::kBursting);
    EXPECT_EQ(ringPtr->liveCount, 15u);
    for (int i = 0; i < 200 && chain.phase == ChainedEffect::kBursting; ++i) chain.Update(0.01f);
    EXPECT_EQ(chain.phase, ChainedEffect::kTravelling);  // repeated: the trail starts over
    EXPECT_TRUE(chain.path->travelling);
    EXPECT_FALSE(chain.IsFinished());
}

TEST_F(EmitterTest, AQuadIsTheParticleSizeTurnedByItsRotation) {
    InMemoryTexture<EffectEmitter> emitter(400.0f, 300.0f);
    ASSERT_TRUE(emitter.Configure(u"dot", 1, 1000.0f, 1.0f, 0));
    emitter.SetParticleLook(20.0f, false, false, false, false);
    emitter.SetLifetime(10.0f, 0);
    emitter.SetSpin(std::numbers::pi_v<float> / 2, false);
    emitter.Spawn();
    emitter.Update(1.0f);  // a quarter turn, still at the centre (speed 0)
    device.ClearCalls();
    emitter.Draw();
    const auto draws = device.CallsOf(RecordedCallKind::DrawTriangles);
    ASSERT_EQ(draws.size(), 1u);
    const auto& v = draws[0]->vertices;
    ASSERT_EQ(v.size(), 4u);
    // The corner that was top-left is now top-right on the view (y up turns counter-clockwise).
    EXPECT_NEAR(v[0].x, 390.0f, 1e-3f);
    // Vertices are in view coordinates, where y grows downward: half the size of 20 around (400,
    // 300) gives 400 - 10 and 300 + 10.
    EXPECT_NEAR(v[0].y, 310.0f, 1e-3f);
    EXPECT_EQ(draws[0]->blend, BlendMode::Alpha);
    EXPECT_EQ(v[0].color, (Color{255, 255, 255, 255}));
}

TEST_F(EmitterTest, ARandomSizeCanBeNegativeAndMirrorsTheQuad) {
    InMemoryTexture<EffectEmitter> emitter(400.0f, 300.0f);
    ASSERT_TRUE(emitter.Configure(u"dot", 200, 1000.0f, 200.0f, 0));
    emitter.SetParticleLook(10.0f, true, false, false, false);
    emitter.Spawn();
    const auto negative = std::count_if(emitter.Particles().begin(), emitter.Particles().end(),
                                        [](const EmitterParticle& p) { return p.size < 0; });
    EXPECT_GT(negative, 0);
    // Both bounds are strict: the 200 sizes must include both signs, and the quads with a negative
    // size are drawn too.
    EXPECT_LT(negative, 200);
    EXPECT_EQ(DrawnQuads(emitter), 200u);
}

TEST_F(EmitterTest, AnInactiveEmitterFreezesAndIsNotDrawn) {
    InMemoryTexture<EffectEmitter> emitter(400.0f, 300.0f);
    ASSERT_TRUE(emitter.Configure(u"dot", 5, 0, 1.0f, 0));
    emitter.Update(0.01f);
    emitter.active = false;
    // An active emitter would spawn a second particle here, as its interval is 0.
    emitter.Update(0.01f);
    EXPECT_EQ(emitter.liveCount, 1u);
    EXPECT_EQ(DrawnQuads(emitter), 0u);
}

TEST_F(EmitterTest, AFadeOnAnEmitterCompletesAndHidesIt) {
    InMemoryTexture<EffectEmitter> emitter(400.0f, 300.0f);
    ASSERT_TRUE(emitter.Configure(u"dot", 5, 0, 1.0f, 0));
    emitter.SetLifetime(100.0f, 0);
    emitter.StartFade(true, nullptr);
    // 0.4 seconds, half of a fade that takes 0.8: 255 / 2 is 127.5, hence the tolerance of 1.
    for (int i = 0; i < 16; ++i) emitter.Update(0.025f);
    EXPECT_NEAR(emitter.opacity, 127, 1);
    device.ClearCalls();
    emitter.Draw();
    EXPECT_NEAR(device.CallsOf(RecordedCallKind::DrawTriangles)[0]->vertices[0].color.a, 127, 1);
    for (int i = 0; i < 16; ++i) emitter.Update(0.025f);
    EXPECT_EQ(emitter.fadeState, kFadeNone);
    EXPECT_FALSE(emitter.shown);
    EXPECT_EQ(DrawnQuads(emitter), 0u);
}

TEST_F(EmitterTest, DeviceLossDropsTheTextureAndRestoreMakesItAgain) {
    InMemoryTexture<EffectEmitter> emitter(400.0f, 300.0f);
    ASSERT_TRUE(emitter.Configure(u"dot", 5, 0, 1.0f, 0));
    emitter.Update(0.01f);
    emitter.ReleaseDeviceObjects();
    EXPECT_TRUE(device.textures.empty());
    // Only the texture is gone. The particle stays alive, so the emitter draws it again after the
    // restore without another update.
    EXPECT_EQ(DrawnQuads(emitter), 0u);
    emitter.RestoreDeviceObjects();
    EXPECT_EQ(device.textures.size(), 1u);
    EXPECT_EQ(DrawnQuads(emitter), 1u);
}

}  // namespace
