// The main menu: "player" loads the current player's slot or opens the name box for a new
// player, and the player's name is drawn centred in its place on the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/AtomicFile.h"
#include "platform/UserFolders.h"
#include "screens/MainMenuScreen.h"
#include "support/FreshFolder.h"
#include "support/ScreenWorld.h"

namespace {

// Runs the main menu's "player" action and its drawing in a ScreenWorld, and checks the queued
// commands, the loaded state and the recorded triangles. Slot files go to a fresh folder that
// XDG_DATA_HOME points to, so the tests never touch the saves of the user who runs them. The
// player's name, current slot and window title live in the global g_app, which TearDown resets for
// the next test.
class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_DATA_HOME", FreshTestFolder("mainmenu").c_str(), 1);
        g_app.windowTitle.assign(u"Main Menu Test");
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        g_app = AppGlobals{};
    }

    ScreenWorld world;
};

const std::vector<std::string> kNameBox = {"buttonbox 1"};

TEST_F(MainMenuTest, PlayerLoadsTheCurrentSlotOrOpensTheNameBox) {
    struct Case {
        const char* what;
        int currentSlot;
        int savedSlot;  // 0: no slot file is written
        bool damaged;   // the current slot's file holds bytes that are no slot
        bool loads;
    };
    // Loading needs a current slot whose own file can be read. With slot 3 current and only slot 2
    // saved the name box opens: the menu doesn't fall back to another slot.
    const Case cases[] = {
        {"no current slot, no files", 0, 0, false, false},
        {"no current slot, a saved slot 1", 0, 1, false, false},
        {"current slot saved", 2, 2, false, true},
        {"current slot without its file", 3, 2, false, false},
        {"current slot damaged", 1, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, or a slot saved by an earlier one would still be found.
        setenv("XDG_DATA_HOME", FreshTestFolder("mainmenu").c_str(), 1);
        world.state.clearAll();
        if (c.savedSlot) {
            g_app.playerName.assign(u"Anna");
            world.state.setTag(u"n1_bell_rung", 1);
            ASSERT_TRUE(world.state.saveSlot(c.savedSlot));
            // Cleared after saving, so the tag can come back only by loading the file.
            world.state.clearAll();
        }
        if (c.damaged) {
            const auto folder = ProfileFolder(g_app.windowTitle);
            // Nothing was saved in this case, so the profile folder may not exist yet.
            std::filesystem::create_directories(folder);
            ASSERT_TRUE(WriteFileAtomically(folder / "slot1.hm2", "bad"));
        }
        // Emptied after the save above, which stores the name, so "Anna" below must come from the
        // slot.
        g_app.playerName.assign(u"");
        g_app.currentSlot = c.currentSlot;
        world.queue.clearQueue();

        MainMenuScreen menu;
        menu.Action(u"other", u"", u"");
        EXPECT_TRUE(world.Queued().empty()) << "only \"player\" is answered";
        // Written with a capital on purpose of the check: the action's name is matched without
        // regard to case.
        menu.Action(u"Player", u"", u"");
        if (c.loads) {
            EXPECT_TRUE(world.Queued().empty());
            EXPECT_EQ(Utf16ToUtf8(g_app.playerName.view()), "Anna");
            EXPECT_EQ(world.state.getTag(u"n1_bell_rung"), 1);
        } else {
            EXPECT_EQ(world.Queued(), kNameBox);
            EXPECT_EQ(world.state.getTag(u"n1_bell_rung"), -1) << "nothing loaded";
        }
    }
}

// The bounds of everything the menu drew in this frame, or none.
std::optional<TextRect> DrawnBounds(const RecordingRenderDevice& device) {
    // Stays empty when no triangle was drawn, which a rectangle of zeros couldn't tell apart from
    // one drawn at the corner.
    std::optional<TextRect> bounds;
    for (const RecordedCall& call : device.calls) {
        if (call.kind != RecordedCallKind::DrawTriangles) continue;
        for (const Vertex& v : call.vertices) {
            const int x = int(v.x), y = int(v.y);
            // The first vertex sets all four sides. Starting from zeros would stretch the bounds
            // to the screen's corner.
            if (!bounds) bounds = TextRect{x, y, x, y};
            bounds->left = std::min(bounds->left, x), bounds->top = std::min(bounds->top, y);
            bounds->right = std::max(bounds->right, x),
            bounds->bottom = std::max(bounds->bottom, y);
        }
    }
    return bounds;
}

TEST_F(MainMenuTest, DrawsThePlayersNameCentredInItsPlaceAndNothingWithoutOne) {
    world.LoadFonts();
    MainMenuScreen menu;
    // Drops the calls recorded while the world was being set up, so only the menu's drawing is
    // measured.
    world.files.device.calls.clear();
    menu.Draw();
    EXPECT_FALSE(DrawnBounds(world.files.device)) << "no player, nothing drawn";

    g_app.playerName.assign(u"Anna");
    // The calls needn't be cleared again, because the first Draw has just been shown to add no
    // triangles.
    menu.Draw();
    const std::optional<TextRect> drawn = DrawnBounds(world.files.device);
    ASSERT_TRUE(drawn);
    const TextRect place = MainMenuScreen::kNameRect;
    EXPECT_GE(drawn->left, place.left);
    EXPECT_LE(drawn->right, place.right);
    EXPECT_GE(drawn->top, place.top);
    EXPECT_LE(drawn->bottom, place.bottom);
    // Compares the middles with a few pixels to spare, since the corners are cut to whole pixels
    // and the halving rounds too.
    EXPECT_NEAR((drawn->left + drawn->right) / 2, (place.left + place.right) / 2, 2);
    EXPECT_NEAR((drawn->top + drawn->bottom) / 2, (place.top + place.bottom) / 2, 3);
}

}  // namespace
