/*
 * Makes calls on the recording device, then reads back the pixels and the arguments it kept; the
 * second test sets a width limit and a failure switch and expects no texture.
 */
#include <gtest/gtest.h>

#include "platform/RecordingRenderDevice.h"

namespace {

TEST(RecordingRenderDeviceTest, KeepsCallsAndTexturePixels) {
    RecordingRenderDevice device;
    const std::uint32_t pixels[] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
    const TextureId texture = device.CreateTexture(2, 2, pixels);
    ASSERT_NE(texture, kNoTexture);
    const std::uint32_t patch[] = {0x80FFFFFF};
    // The one-pixel patch at column 1, row 0 replaces index 0 * 2 + 1 = 1 of the pixels, which lie
    // row by row.
    EXPECT_TRUE(device.UpdateTexture(texture, {1, 0, 1, 1}, patch));
    // Column 1 plus width 2 is 3, past the width of 2; the comparison below shows that nothing was
    // written.
    EXPECT_FALSE(device.UpdateTexture(texture, {1, 1, 2, 1}, patch)) << "outside the texture";
    EXPECT_EQ(device.Texture(texture)->pixels,
              (std::vector<std::uint32_t>{0xFF000001, 0x80FFFFFF, 0xFF000003, 0xFF000004}));

    const Vertex vertices[3] = {{0, 0, {1, 2, 3, 4}, 0, 0}, {10, 0, {}, 1, 0}, {0, 10, {}, 0, 1}};
    const int indices[3] = {0, 1, 2};
    device.DrawTriangles(texture, vertices, 3, indices, 3, BlendMode::Additive,
                         ScaleFilter::Linear);
    device.DestroyTexture(texture);
    EXPECT_EQ(device.Texture(texture), nullptr);

    const auto draws = device.CallsOf(RecordedCallKind::DrawTriangles);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->texture, texture);
    EXPECT_EQ(draws[0]->vertices[0].color, (Color{1, 2, 3, 4}));
    EXPECT_EQ(draws[0]->indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(draws[0]->blend, BlendMode::Additive);
    EXPECT_EQ(draws[0]->filter, ScaleFilter::Linear);
    // One creation, two updates, one draw and one destruction: the refused update is counted too.
    EXPECT_EQ(device.calls.size(), 5u);
}

TEST(RecordingRenderDeviceTest, RefusesTexturesBeyondItsLimits) {
    RecordingRenderDevice device;
    device.maxTextureWidth = 64;
    EXPECT_EQ(device.CreateTexture(65, 1, nullptr), kNoTexture);
    EXPECT_EQ(device.CreateTexture(0, 1, nullptr), kNoTexture);
    device.failTextureCreation = true;
    // A width of 4 is within the limit of 64, so the switch causes this refusal.
    EXPECT_EQ(device.CreateTexture(4, 4, nullptr), kNoTexture);
    EXPECT_TRUE(device.textures.empty());
}

}  // namespace
