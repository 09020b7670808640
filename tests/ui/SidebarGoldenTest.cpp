// The sidebar drawn by the software renderer, headless, against golden pictures (tests/ui/golden):
// the items panel of an inventory scene with an item in the hand, the documents panel, the hint
// counter and prompt, the silhouette and the full picture of a hinted item, and a gem in flight
// with its sparkle trail. The pictures are made here; only the golden PNGs are stored.
#include <cmath>
#include <optional>

#include "SidebarWorld.h"
#include "platform/GameWindow.h"
#include "platform/Random.h"
#include "scene/ChainedEffect.h"
#include "support/GoldenPicture.h"

namespace {

// Packs an opaque ARGB pixel. The channels are not clamped, so callers must keep them within 0 to
// 255; a larger value would spill into the channel above.
std::uint32_t Rgb(int r, int g, int b) {
    return 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// A round picture of one colour with a light rim, transparent around it.
PixelFunction Disc(int size, std::uint32_t colour) {
    // For an even size the centre falls between pixels: 48 gives 23.5. Pixels farther than 23 from
    // it are transparent, those between 20 and 23 form the rim, and the rest take the colour.
    return [size, colour](int x, int y) {
        const double d = std::hypot(x - (size - 1) / 2.0, y - (size - 1) / 2.0);
        if (d > size / 2.0 - 1) return 0x00000000u;
        return d > size / 2.0 - 4 ? 0xFFF0E0B0u : colour;
    };
}

PixelFunction Panel(std::uint32_t fill, std::uint32_t rim) {
    return [fill, rim](int x, int y) { return (x < 3 || y < 3) ? rim : fill; };
}

class SidebarGolden : public SidebarWorld {
protected:
    void SetUp() override {
        SidebarWorld::SetUp();
        window = OpenGoldenWindow();
        ASSERT_NE(window, nullptr) << "no headless software renderer";
        // The window's device becomes the global one before any picture is loaded below, and stays
        // so until TearDown resets this.
        goldenDevice.emplace(g_renderDevice, &window->Device());
        // The sidebar's frame with the outlines of its buttons, as a scene would show it.
        WritePicture("scenes\\sidebar\\frame.png", 185, 600, [](int x, int y) {
            // The right and bottom edges are exclusive, so the outline's last column is right - 1
            // and its last row bottom - 1. Pixels in no button fall through to the gradient.
            for (const HitRect& button : kSidebarButtonRects)
                if (x >= button.left && x < button.right && y >= button.top && y < button.bottom)
                    return (x == button.left || y == button.top || x == button.right - 1 ||
                            y == button.bottom - 1)
                               ? Rgb(200, 170, 90)
                               : Rgb(70, 45, 25);
            return Rgb(40 + y / 20, 28 + y / 30, 18);
        });
        WritePicture("scenes\\level\\back.png", 800, 600,
                     [](int x, int y) { return Rgb(30 + x / 8, 60 + y / 10, 90); });
        const auto over = [](int, int) { return 0xC0FFE070u; };
        WritePicture("scenes\\sidebar\\item_over.jpg", 55, 49, over);
        WritePicture("scenes\\sidebar\\docs_over.jpg", 51, 52, over);
        WritePicture("scenes\\sidebar\\hintbox_ask.png", 260, 96,
                     Panel(Rgb(60, 40, 30), Rgb(220, 190, 120)));
        WritePicture("scenes\\sidebar\\hintbox_credit.jpg", 140, 30,
                     Panel(Rgb(90, 30, 30), Rgb(220, 190, 120)));
        WritePicture("scenes\\sidebar\\hintbox_show.png", 150, 110,
                     Panel(Rgb(35, 30, 45), Rgb(220, 190, 120)));
        const std::uint32_t colours[] = {Rgb(200, 40, 40), Rgb(40, 160, 60), Rgb(50, 90, 210),
                                         Rgb(220, 200, 40)};
        const char* items[] = {"rope", "hammer", "geode", "knife"};
        for (int i = 0; i < 4; ++i)
            WritePicture(std::string("inventory\\") + items[i] + "_48.png", 48, 48,
                         Disc(48, colours[i]));
        for (int gem = 1; gem <= 8; ++gem)
            WritePicture("scenes\\sidebar\\gem" + std::to_string(gem) + ".png", 24, 24,
                         Disc(24, colours[gem % 4]));
        // Particle textures come from the archives only.
        const std::filesystem::path spark = WritePicture("spark.tga", 16, 16, [](int x, int y) {
            // The alpha falls by 32 for each pixel of distance and reaches zero just short of 8.
            // The four middle pixels, 0.71 away, get 232; the corners, 10.6 away, would go
            // negative, which max stops before the conversion to unsigned.
            const double d = std::hypot(x - 7.5, y - 7.5);
            return (std::uint32_t(std::max(0.0, 255.0 - d * 32.0)) << 24) | 0x00FFF0C0u;
        });
        ASSERT_EQ(WriteArchive(folder / "data" / "scenes.dat",
                               {ArchiveSource::FromBytes(u"scenes\\particles\\magic03.tga",
                                                         ReadBytes(spark))}),
                  "");
        ReopenArchives();
        WritePicture("scenes\\level\\lamp.png", 90, 120, [](int x, int y) {
            const bool glass =
                std::hypot(x - 45.0, y - 45.0)<35.0, foot = x> 30 && x < 60 && y > 75;
            return glass ? Rgb(250, 220, 120) : foot ? Rgb(120, 80, 40) : 0x00000000u;
        });
        background = LoadBoxPicture(u"scenes\\level\\back.png");
        frame = LoadBoxPicture(u"scenes\\sidebar\\frame.png");
        // The Gui and the sidebar again, with their textures on this device.
        sidebar.reset();
        // Assigning the new Gui directly would build it while the old one still lived, so the old
        // one is dropped first. The sidebar goes before the Gui and comes back after it.
        gui.reset();
        gui = std::make_unique<Gui>();
        sidebar = std::make_unique<Sidebar>();
    }
    // What was loaded on the window's device goes first, then the global device is put back, and
    // the window goes last because it owns the device that goldenDevice refers to.
    void TearDown() override {
        screen.effects.clear();
        background.reset();
        frame.reset();
        SidebarWorld::TearDown();
        goldenDevice.reset();
        window.reset();
    }

    // Draws from back to front: scene picture, sidebar frame, effects, then the sidebar itself, so
    // a gem's trail lies under whatever the sidebar draws. Nothing is updated here; the frame
    // shows the state the test left.
    void ExpectFrame(const std::string& name) {
        RenderDevice& device = window->Device();
        device.Clear(Color::FromArgb(0xFF000000u));
        background->DrawAt(0, 0, 0, -1);
        frame->DrawAt(0, 0, 0, -1);
        for (const auto& effect : screen.effects) effect->Draw();
        sidebar->draw();
        ExpectFrameMatchesGolden(device, name, "tests/ui/golden");
    }

    std::unique_ptr<GameWindow> window;
    std::optional<ScopedGlobal<RenderDevice>> goldenDevice;
    std::unique_ptr<Object2D> background, frame;
};

TEST_F(SidebarGolden, ItemsPanelWithAnItemInTheHand) {
    for (const char16_t* item : {u"rope", u"hammer", u"geode", u"knife"}) sidebar->addItem(item);
    InInventoryScene();
    ClickItem(1);
    g_app.mouseX = 131, g_app.mouseY = 83;  // over the items button
    screen.kind = Screen::kPlain;           // the hover moves only while the hand is empty
    sidebar->emptyHand();
    sidebar->update(0.02f);
    screen.kind = Screen::kInventoryScene;
    ClickItem(1);
    // The pointer moves after the last update, so the items button keeps the hover it was given
    // with the hand empty, while the held item is drawn here at the pointer.
    g_app.mouseX = 420, g_app.mouseY = 330;
    ExpectFrame("sidebar_items");
}

TEST_F(SidebarGolden, DocumentsPanel) {
    for (const char16_t* document : {u"map", u"letter", u"deed"}) sidebar->addDocument(document);
    sidebar->panel = kDocumentsPanel;
    ExpectFrame("sidebar_documents");
}

TEST_F(SidebarGolden, HintCounterAndPromptWithTheMouseOnTheFirstOption) {
    screen.kind = Screen::kHiddenObjectLevel;
    screen.showsHintCounter = true;
    state.setTag(u"hint_count", 4);
    HiddenItem item;
    sidebar->RequestHint(item, 260);
    // The sizes given are those of the hintbox_ask.png picture, 260 by 96, at the prompt's height
    // of 260. All three lines are measured although four hints do not pay for the third, which
    // costs five.
    const HintPromptLayout layout =
        LayOutHintPrompt(260, 260, 96,
                         {gui->Services().text.MeasureTextIn(5, u"Shape (1)"),
                          gui->Services().text.MeasureTextIn(5, u"Picture (3)"),
                          gui->Services().text.MeasureTextIn(5, u"Sparkle (5)")});
    g_app.mouseX = float(layout.lines[0].left + 5), g_app.mouseY = float(layout.lines[0].top + 3);
    ExpectFrame("sidebar_hint_prompt");
    // The item is a local of this test while the sidebar lives until TearDown, so the prompt is
    // closed before the item goes out of scope.
    sidebar->CloseHintPrompt();
}

TEST_F(SidebarGolden, SilhouetteAndFullPictureOfATallItem) {
    screen.kind = Screen::kHiddenObjectLevel;
    HiddenItem item;
    ASSERT_TRUE(item.SetName(u"scenes\\level\\lamp.png"));
    item.enabled = true;
    for (const auto& [level, name] :
         {std::pair{1, "sidebar_silhouette"}, std::pair{2, "sidebar_full_picture"}}) {
        // Level 1 brings up the silhouette and level 2 the full picture without a purchase. The
        // request opens the prompt too, so it is closed again to leave the highlight alone in the
        // frame.
        item.hintLevel = std::int16_t(level);
        sidebar->RequestHint(item, 300);
        sidebar->CloseHintPrompt();
        ExpectFrame(name);
    }
    sidebar->CloseHintHighlight();
}

TEST_F(SidebarGolden, AGemInFlightWithItsTrail) {
    // A fixed seed makes the trail's random particles fall in the same places on every run;
    // without it no stored picture could match.
    SeedRandom(7);
    state.setTag(u"gem1_found", 0);
    state.setTag(u"gem2_found", 0);
    ASSERT_TRUE(sidebar->StartGemEffect(4));
    state.setTag(u"gem4_found", 0);
    // Thirty steps of 0.02 bring the one-second flight to 0.6. The sidebar moves the gem, and the
    // screen's effects are stepped by hand beside it.
    for (int i = 0; i < 30; ++i) {
        sidebar->update(0.02f);
        for (const auto& effect : screen.effects) effect->Update(0.02f);
    }
    const auto* trail = dynamic_cast<const ChainedEffect*>(screen.effects.at(0).get());
    ASSERT_NE(trail, nullptr);
    EXPECT_GT(trail->path->Particles().size(), 10u);
    ExpectFrame("sidebar_gem_flight");
}

}  // namespace
