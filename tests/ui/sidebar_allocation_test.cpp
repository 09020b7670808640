// The sidebar's steady-state frame takes nothing from the heap: a full inventory, the hint
// counter, the prompt and the highlight, the found gems and a gem in flight, frame after frame.
// The whole test binary's operator new counts while a test asks it to.
#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>

#include "SidebarWorld.h"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

// A device that draws nothing and keeps nothing, so that only the sidebar's own work counts.
class SilentDevice final : public RenderDevice {
public:
    TextureId CreateTexture(int, int, const std::uint32_t*) override { return nextTexture_++; }
    bool UpdateTexture(TextureId, const IntRect&, const std::uint32_t*) override { return true; }
    void DestroyTexture(TextureId) override {}
    void DrawTriangles(TextureId, const Vertex*, int, const int*, int, BlendMode,
                       ScaleFilter) override {
        ++draws;
    }
    void FillRect(const IntRect&, Color, BlendMode) override {}
    void SetViewport(const IntRect&) override {}
    void SetClipRect(const std::optional<IntRect>&) override {}
    void Clear(Color) override {}
    bool Present() override { return true; }
    bool ReadPixels(std::vector<std::uint32_t>&, int&, int&) override { return false; }
    int MaxTextureWidth() const override { return 2048; }
    int MaxTextureHeight() const override { return 2048; }
    bool ResetDevice() override { return true; }
    long draws = 0;

private:
    TextureId nextTexture_ = 1;
};

class SidebarAllocationTest : public SidebarWorld {
protected:
    void SetUp() override {
        SidebarWorld::SetUp();
        silentDevice.emplace(g_renderDevice, &silent);
        // The Gui and the sidebar again, with their textures on the silent device.
        sidebar.reset();
        gui.reset();
        gui = std::make_unique<Gui>();
        sidebar = std::make_unique<Sidebar>();
    }
    void TearDown() override {
        SidebarWorld::TearDown();
        silentDevice.reset();
    }
    SilentDevice silent;
    std::optional<ScopedGlobal<RenderDevice>> silentDevice;
};

TEST_F(SidebarAllocationTest, SteadyFramesAllocateNothing) {
    for (const char16_t* item : {u"rope", u"hammer", u"geode", u"knife", u"lamp"})
        sidebar->addItem(item);
    for (const char16_t* document : {u"map", u"letter", u"deed"}) sidebar->addDocument(document);
    screen.kind = Screen::kHiddenObjectLevel;
    screen.showsHintCounter = true;
    state.setTag(u"hint_count", 6);
    state.setTag(u"gem1_found", 0);
    HiddenItem item;
    item.hintLevel = 1;
    sidebar->RequestHint(item, 300);
    ASSERT_TRUE(sidebar->StartGemEffect(2));
    g_app.mouseX = 200, g_app.mouseY = 280;
    for (std::int16_t panel : {kItemsPanel, kDocumentsPanel, kListPanel}) {
        sidebar->panel = panel;
        const auto frame = [this] {
            sidebar->update(0.001f);
            sidebar->draw();
        };
        frame();  // the first frame of a panel may make what later frames reuse
        const long drawsBefore = silent.draws;
        g_allocations = 0;
        g_counting = true;
        for (int i = 0; i < 20; ++i) frame();
        g_counting = false;
        EXPECT_EQ(g_allocations, 0) << "panel " << panel;
        EXPECT_GE(silent.draws - drawsBefore, 20 * 6)
            << "the frames drew the panel, prompt, highlight and gems";
    }
}

}  // namespace
