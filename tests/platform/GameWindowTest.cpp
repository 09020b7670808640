// The window and its device on SDL's offscreen video with the software renderer.
#include <gtest/gtest.h>

#include "platform/GameWindow.h"

namespace {

class GameWindowTest : public testing::Test {
protected:
    void SetUp() override {
        WindowConfig config;
        config.headless = true;
        window = GameWindow::Create(config);
        ASSERT_NE(window, nullptr);
        WindowMessage message;
        // Throws away what creating the window queued, so that a test sees only the messages it
        // causes.
        while (window->PollMessage(message)) {
        }
    }
    std::vector<WindowMessage> Drain() {
        std::vector<WindowMessage> messages;
        WindowMessage message;
        while (window->PollMessage(message)) messages.push_back(message);
        return messages;
    }
    // Reads the whole 800 by 600 picture for one pixel and finds it row by row: (12, 20) is at 20
    // * 800 + 12 = 16012. The alpha byte is forced to FF, so expected colours are written as
    // opaque and the target's own alpha does not matter.
    std::uint32_t PixelAt(int x, int y) {
        std::vector<std::uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(window->Device().ReadPixels(pixels, width, height));
        EXPECT_EQ(width, 800);
        EXPECT_EQ(height, 600);
        return pixels[static_cast<std::size_t>(y) * width + x] | 0xFF000000u;
    }
    // A quad from two triangles over a rectangle, texture coordinates 0..1.
    void DrawQuad(TextureId texture, float x, float y, float w, float h, Color color,
                  BlendMode blend, ScaleFilter filter = ScaleFilter::Point) {
        const Vertex v[4] = {{x, y, color, 0, 0},
                             {x + w, y, color, 1, 0},
                             {x + w, y + h, color, 1, 1},
                             {x, y + h, color, 0, 1}};
        // Both triangles share the diagonal from corner 0 to corner 2.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        window->Device().DrawTriangles(texture, v, 4, indices, 6, blend, filter);
    }
    std::unique_ptr<GameWindow> window;
};

TEST_F(GameWindowTest, SoftwareDeviceHasNoTextureLimitBelow16384) {
    EXPECT_EQ(window->Device().MaxTextureWidth(), 16384);
    EXPECT_EQ(window->Device().MaxTextureHeight(), 16384);
    EXPECT_STREQ(window->Device().RendererName(), "software");
    // SDL's software renderer claims vsync but never waits: the game caps its frames itself.
    EXPECT_FALSE(window->Device().PresentsWithVsync());
}

TEST_F(GameWindowTest, TexelsLandOnWholePixels) {
    RenderDevice& device = window->Device();
    // One row after the other, as alpha, red, green, blue: red and green on top, blue and white
    // below.
    const std::uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    const TextureId texture = device.CreateTexture(2, 2, texels);
    ASSERT_NE(texture, kNoTexture);
    device.Clear({0, 0, 0, 255});
    // Two texels stretched over four pixels, so each covers a 2 by 2 block: the red one takes x 10
    // to 11 and y 20 to 21. The last three expected pixels lie just outside the quad and must stay
    // black.
    DrawQuad(texture, 10, 20, 4, 4, {255, 255, 255, 255}, BlendMode::None);
    const struct {
        int x, y;
        std::uint32_t argb;
    } expected[] = {
        {10, 20, 0xFFFF0000}, {11, 21, 0xFFFF0000}, {12, 20, 0xFF00FF00},
        {13, 21, 0xFF00FF00}, {10, 22, 0xFF0000FF}, {13, 23, 0xFFFFFFFF},
        {9, 20, 0xFF000000},  {14, 23, 0xFF000000}, {10, 24, 0xFF000000},
    };
    for (const auto& e : expected) EXPECT_EQ(PixelAt(e.x, e.y), e.argb) << e.x << "," << e.y;

    // A region update changes only its texels.
    const std::uint32_t patch[1] = {0xFF808080};
    // Replaces the lower right texel. The second request starts at column 1 and is two wide, which
    // passes the edge of a texture two wide, so it is refused.
    EXPECT_TRUE(device.UpdateTexture(texture, {1, 1, 1, 1}, patch));
    EXPECT_FALSE(device.UpdateTexture(texture, {1, 1, 2, 1}, patch));
    DrawQuad(texture, 10, 20, 4, 4, {255, 255, 255, 255}, BlendMode::None);
    // (12, 22) lies in the block of the replaced texel, (10, 20) in that of the untouched red one.
    EXPECT_EQ(PixelAt(12, 22), 0xFF808080u);
    EXPECT_EQ(PixelAt(10, 20), 0xFFFF0000u);
    device.DestroyTexture(texture);
}

TEST_F(GameWindowTest, BlendModes) {
    RenderDevice& device = window->Device();
    const std::uint32_t white = 0xFFFFFFFF;
    // A single white texel leaves the tint unchanged, so the tint alone is the colour being
    // blended.
    const TextureId texture = device.CreateTexture(1, 1, &white);
    struct Case {
        BlendMode blend;
        Color tint;
        std::uint32_t expected;
    };
    // Worked out over opaque blue with alpha 128: Alpha gives red 255 * 128 / 255 = 128 and leaves
    // blue 255 * 127 / 255 = 127. Additive adds green 128 and keeps blue at 255.
    const Case cases[] = {
        {BlendMode::None, {255, 0, 0, 128}, 0xFFFF0000},      // opacity ignored
        {BlendMode::Alpha, {255, 0, 0, 128}, 0xFF800080},     // half red over blue
        {BlendMode::Additive, {0, 255, 0, 128}, 0xFF0080FF},  // green added, scaled by alpha
    };
    for (const Case& c : cases) {
        device.Clear({0, 0, 255, 255});
        DrawQuad(texture, 0, 0, 8, 8, c.tint, c.blend);
        const std::uint32_t got = PixelAt(4, 4);
        // Blue, green and red in turn. The tolerance of 2 covers rounding, such as 127 where 0x80
        // is expected.
        for (int shift : {0, 8, 16}) {
            const int channel = static_cast<int>((got >> shift) & 0xFF);
            const int want = static_cast<int>((c.expected >> shift) & 0xFF);
            EXPECT_NEAR(channel, want, 2) << "blend " << int(c.blend) << " shift " << shift;
        }
    }
    device.DestroyTexture(texture);
}

TEST_F(GameWindowTest, ColouredTrianglesRectanglesAndClipping) {
    RenderDevice& device = window->Device();
    device.Clear({0, 0, 0, 255});
    DrawQuad(kNoTexture, 100, 100, 10, 10, {0, 255, 0, 255}, BlendMode::None);
    // The clip leaves only 200 to 204 of a fill that spans 190 to 219. Both (195, 195) and (210,
    // 210) are inside the fill but outside the clip, one on each side.
    device.SetClipRect(IntRect{200, 200, 5, 5});
    device.FillRect({190, 190, 30, 30}, {255, 255, 0, 255}, BlendMode::None);
    device.SetClipRect(std::nullopt);
    EXPECT_EQ(PixelAt(105, 105), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(202, 202), 0xFFFFFF00u);
    EXPECT_EQ(PixelAt(195, 195), 0xFF000000u);
    EXPECT_EQ(PixelAt(210, 210), 0xFF000000u);
}

TEST_F(GameWindowTest, FillsAfterAClearKeepTheirMeaning) {
    RenderDevice& device = window->Device();
    // A clear alone, a whole-view opaque fill over it, a translucent one, a partial one, a clipped
    // one.
    device.Clear({0, 0, 255, 255});
    EXPECT_EQ(PixelAt(400, 300), 0xFF0000FFu);
    device.Clear({0, 0, 255, 255});
    // Reaches one pixel beyond the view on each side, so it still counts as covering everything;
    // two opposite corners prove it.
    device.FillRect({-1, -1, 802, 602}, {255, 0, 0, 255}, BlendMode::Alpha);
    EXPECT_EQ(PixelAt(0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(799, 599), 0xFFFF0000u);
    device.Clear({0, 0, 255, 255});
    // Covers the whole view with alpha 0, so the cleared blue must survive although the fill is as
    // large as the view.
    device.FillRect({0, 0, 800, 600}, {255, 0, 0, 0}, BlendMode::Alpha);
    EXPECT_EQ(PixelAt(400, 300), 0xFF0000FFu);
    device.Clear({0, 0, 255, 255});
    device.FillRect({0, 0, 400, 600}, {255, 0, 0, 255}, BlendMode::None);
    EXPECT_EQ(PixelAt(100, 300), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(500, 300), 0xFF0000FFu);
    device.Clear({0, 0, 255, 255});
    // With a clip set, a fill of the whole view replaces only the corner, and the clear must still
    // show elsewhere.
    device.SetClipRect(IntRect{0, 0, 10, 10});
    device.FillRect({0, 0, 800, 600}, {255, 0, 0, 255}, BlendMode::None);
    device.SetClipRect(std::nullopt);
    EXPECT_EQ(PixelAt(5, 5), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(500, 300), 0xFF0000FFu);
}

TEST_F(GameWindowTest, RefusesBadTextureRequests) {
    RenderDevice& device = window->Device();
    EXPECT_EQ(device.CreateTexture(0, 4, nullptr), kNoTexture);
    // One above the limit of 16384.
    EXPECT_EQ(device.CreateTexture(16385, 1, nullptr), kNoTexture);
    EXPECT_FALSE(device.UpdateTexture(12345, {0, 0, 1, 1}, nullptr));
    const Vertex v[3] = {};
    // Index 7 points past the three vertices. The two draws return nothing to check; the test
    // passes if they come back without a crash, also for an unknown texture with no indices.
    const int outOfRange[3] = {0, 1, 7};
    device.DrawTriangles(kNoTexture, v, 3, outOfRange, 3, BlendMode::Alpha, ScaleFilter::Point);
    device.DrawTriangles(999, v, 3, nullptr, 0, BlendMode::Alpha, ScaleFilter::Point);
}

// Fields left out are zero and are compared too, so {K::KeyDown, 13} also demands that the message
// carries no character.
struct Expected {
    MessageKind kind;
    int key = 0;
    char16_t character = 0;
};

void ExpectMessages(const std::vector<WindowMessage>& got, const std::vector<Expected>& want) {
    // Stops before the loop could index past the shorter list. It leaves only this function; the
    // calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << i;
        EXPECT_EQ(got[i].key, want[i].key) << i;
        EXPECT_EQ(got[i].character, want[i].character) << i;
    }
}

TEST_F(GameWindowTest, KeysAndTextBecomeKeyAndCharacterMessages) {
    using K = MessageKind;
    SyntheticInput key;
    key.kind = SyntheticInput::Kind::Key;
    // Return, Escape and Backspace also give a character, which carries the key as well. Delete,
    // letters and digits give none, since typed text comes separately. Alt+F4 and F10 go down as
    // system keys but come up as ordinary ones.
    const struct {
        int key;
        bool alt;
        std::vector<Expected> messages;
    } cases[] = {
        {vk::kReturn, false, {{K::KeyDown, 13}, {K::Char, 13, 13}, {K::KeyUp, 13}}},
        {vk::kEscape, false, {{K::KeyDown, 27}, {K::Char, 27, 27}, {K::KeyUp, 27}}},
        {vk::kBack, false, {{K::KeyDown, 8}, {K::Char, 8, 8}, {K::KeyUp, 8}}},
        {vk::kDelete, false, {{K::KeyDown, 46}, {K::KeyUp, 46}}},
        {vk::kA + 7, false, {{K::KeyDown, 72}, {K::KeyUp, 72}}},
        {vk::k0 + 5, false, {{K::KeyDown, 53}, {K::KeyUp, 53}}},
        {vk::kF4, true, {{K::SysKeyDown, vk::kF4}, {K::KeyUp, vk::kF4}}},
        {vk::kF10, false, {{K::SysKeyDown, vk::kF10}, {K::KeyUp, vk::kF10}}},
    };
    for (const auto& c : cases) {
        key.key = c.key;
        key.alt = c.alt;
        window->PostInput(key);
        SCOPED_TRACE(c.key);
        ExpectMessages(Drain(), c.messages);
    }

    SyntheticInput text;
    text.kind = SyntheticInput::Kind::Text;
    // C3 A9 becomes E9. The four-byte character is 1F642, which splits into two units: less 10000
    // it is F642, whose upper bits give D800 + 3D = D83D and lower ten DC00 + 242 = DE42. So eight
    // messages arrive, each with key 0.
    text.text = "Anna \xC3\xA9\xF0\x9F\x99\x82";  // an accented letter and one beyond 16 bits
    window->PostInput(text);
    ExpectMessages(Drain(), {{K::Char, 0, u'A'},
                             {K::Char, 0, u'n'},
                             {K::Char, 0, u'n'},
                             {K::Char, 0, u'a'},
                             {K::Char, 0, u' '},
                             {K::Char, 0, 0xE9},
                             {K::Char, 0, 0xD83D},
                             {K::Char, 0, 0xDE42}});

    // Longer text arrives in pieces, never split inside a character.
    text.text.clear();
    // 25 letters of two bytes make 50 bytes. A cut between the two bytes of a letter would give a
    // wrong character or a wrong count.
    for (int i = 0; i < 25; ++i) text.text += "\xC3\xA9";
    window->PostInput(text);
    const auto pieces = Drain();
    ASSERT_EQ(pieces.size(), 25u);
    for (const WindowMessage& m : pieces) EXPECT_EQ(m.character, 0xE9);
}

TEST_F(GameWindowTest, MouseAndFocusMessages) {
    SyntheticInput input;
    // The same input is posted each time, so values not set again carry over: the release at x 12
    // still has y 300.
    input.x = 400;
    input.y = 300;
    input.kind = SyntheticInput::Kind::Move;
    window->PostInput(input);
    input.kind = SyntheticInput::Kind::ButtonDown;
    // Button 3 is the right one and button 1 the left, as the expected messages show.
    input.button = 3;
    window->PostInput(input);
    input.kind = SyntheticInput::Kind::ButtonUp;
    input.button = 1;
    input.x = 12;
    window->PostInput(input);
    input.kind = SyntheticInput::Kind::Focus;
    // Losing the focus arrives as an Activate message whose flag is false.
    input.focus = false;
    window->PostInput(input);
    const auto messages = Drain();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].kind, MessageKind::MouseMove);
    EXPECT_EQ(messages[0].x, 400);
    EXPECT_EQ(messages[0].y, 300);
    EXPECT_EQ(messages[1].kind, MessageKind::RightDown);
    EXPECT_EQ(messages[2].kind, MessageKind::LeftUp);
    EXPECT_EQ(messages[2].x, 12);
    EXPECT_EQ(messages[3].kind, MessageKind::Activate);
    EXPECT_FALSE(messages[3].flag);
}

}  // namespace
