// The sidebar's steady-state frame takes nothing from the heap: a full inventory, the hint
// counter, the prompt and the highlight, the found gems and a gem in flight, frame after frame.
// The whole test binary's operator new counts while a test asks it to.
#include <optional>

#include "SidebarWorld.h"
#include "support/CountingNew.h"
#include "support/SilentDevice.h"

namespace {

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
