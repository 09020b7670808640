// Particles drawn by the software renderer, headless, with a fixed seed, against a golden
// picture: an additive fountain, alpha-blended scatter particles over a light panel, and a ring
// burst. The particle picture is made here; only the golden PNG is stored.
#include <gtest/gtest.h>

#include <numbers>
#include <optional>

#include "platform/Random.h"
#include "scene/ParticleSystem.h"
#include "scene/RingEmitter.h"
#include "support/GoldenPicture.h"
#include "support/ParticleTestSupport.h"

namespace {

class ParticleGolden : public ::testing::Test {
protected:
    void SetUp() override {
        window = OpenGoldenWindow();
        ASSERT_NE(window, nullptr) << "no headless software renderer";
        deviceGlobal.emplace(g_renderDevice, &window->Device());
        SeedRandom(2024);
        RingEmitter::SetSharedAngle(0);
    }

    InMemoryTexture<ParticleSystem>& AddSystem(int dotSize) {
        auto& system = *systems.emplace_back(std::make_unique<InMemoryTexture<ParticleSystem>>());
        system.dotSize = dotSize;
        EXPECT_TRUE(system.SetName(u"dot"));
        system.SetEnabled(true);
        return system;
    }

    // Declared in the order they are made: textures go before the device.
    std::unique_ptr<GameWindow> window;
    std::optional<ScopedGlobal<RenderDevice>> deviceGlobal;
    std::vector<std::unique_ptr<InMemoryTexture<ParticleSystem>>> systems;
    std::unique_ptr<InMemoryTexture<RingEmitter>> ring;
};

TEST_F(ParticleGolden, AdditiveAndAlphaParticlesAndARingBurst) {
    // A fountain added to the picture: orange sparks rising from below the centre left and
    // bouncing on the floor line (y = 0 of the particle space, the middle of the view).
    auto& fountain = AddSystem(16);
    fountain.position = {-200.0f, 60.0f, 0.0f};
    fountain.settings().colour = {1.0f, 0.55f, 0.15f};
    fountain.settings().velocity = {80.0f, 90.0f, 80.0f};
    fountain.settings().gravity = 120.0f;
    fountain.settings().particleSize = 14.0f;
    fountain.settings().radius = 4;
    fountain.settings().fadeOutTime = 1.0f;
    fountain.settings().lifespan = 3.0f;
    // Scatter particles blended by alpha over a light panel on the right.
    auto& scatter = AddSystem(16);
    scatter.useAlpha = true;
    scatter.position = {600.0f, 180.0f, 0.0f};
    scatter.settings().emissionType = static_cast<std::int16_t>(EmissionType::Scatter);
    scatter.settings().radius = 90;
    scatter.settings().density = 3;
    scatter.settings().colour = {0.1f, 0.2f, 0.7f};
    scatter.settings().particleSize = 12.0f;
    scatter.settings().lifespan = 2.0f;
    scatter.settings().fadeInTime = 0.5f;
    scatter.Initialise();
    for (int step = 0; step < 100; ++step) {
        for (auto& system : systems) system->Update(0.02f);
    }
    // A ring of ten added sparks a third of a second after its burst, shrinking away.
    ring = std::make_unique<InMemoryTexture<RingEmitter>>(400.0f, 450.0f, 20.0f);
    ring->dotSize = 32;
    ASSERT_TRUE(ring->Configure(u"dot", 10, 0, 10.0f, 0));
    ring->SetAngleStep(2.0f * std::numbers::pi_v<float>);
    ring->SetParticleLook(30.0f, false, false, false, false);
    ring->SetModes(true, false, true);
    ring->SetLifetime(0.2f, 0);
    ring->Spawn();
    for (int step = 0; step < 10; ++step) ring->Update(0.033f);
    ASSERT_EQ(ring->liveCount, 10u);

    RenderDevice& device = *g_renderDevice;
    device.Clear({12, 16, 40, 255});
    device.FillRect({480, 60, 260, 240}, {230, 225, 210, 255}, BlendMode::None);
    for (auto& system : systems) system->Draw();
    ring->Draw();
    ExpectFrameMatchesGolden(device, "particles");
}

}  // namespace
