// The screen table: the first word of a scene's screen type picks its screen.
#include <gtest/gtest.h>

#include "app/ScreenTable.h"
#include "puzzles/FigurinesScreen.h"
#include "puzzles/GemsScreen.h"
#include "puzzles/PaintingsScreen.h"
#include "puzzles/TombScreen.h"
#include "puzzles/TornLetterScreen.h"
#include "scene/HiddenItem.h"
#include "scene/Scene.h"
#include "screens/HiddenObjectLevel.h"
#include "screens/MainMenuScreen.h"
#include "screens/MapScreen.h"
#include "screens/SplashScreen.h"
#include "ui/Sidebar.h"

namespace {

TEST(ScreenTableTest, NoScreenForAnEmptyOrUnknownType) {
    // Two ways to find no screen: a type with no first word (nothing, blanks, a lone tab) and a
    // first word the table does not hold. The words after an unknown one make no difference.
    for (const char16_t* type : {u"", u"   ", u"\t", u"nosuchscreen", u"nosuchscreen a b c d"}) {
        SCOPED_TRACE(Utf16ToUtf8(type));
        Scene scene;
        scene.screenType.assign(type);
        EXPECT_EQ(CreateScreenForScene(scene), nullptr);
    }
}

TEST(ScreenTableTest, TheHandIsEmptiedOnAChangeToASceneWithoutAScreen) {
    Sidebar sidebar;
    sidebar.addItem(u"rope");
    sidebar.takeItem(u"rope");
    // The hand has to be full before the change; otherwise the null check at the end would pass
    // without anything having been emptied.
    ASSERT_NE(sidebar.hand(), nullptr);
    Scene scene;
    scene.screenType.assign(u"nosuchscreen");
    // The sidebar is not an argument here, yet its hand changes: the call reaches it through
    // shared state, even when it returns no screen.
    EXPECT_EQ(CreateScreenForScene(scene), nullptr);
    EXPECT_EQ(sidebar.hand(), nullptr);
}

TEST(ScreenTableTest, TheHandIsKeptIntoAnInventorySceneAndEmptiedOnAnyOtherChange) {
    struct Case {
        const char16_t* type;
        bool kept;
    };
    const Case cases[] = {
        {u"figurines", true},  {u"tomb", true},         {u"gen", true},
        {u"paintings", false}, {u"ho hall 7 3", false}, {u"map", false},
        {u"splash", false},    {u"clues", false},       {u"gems", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.type));
        // A new sidebar for each type, since the case before may have emptied the hand.
        Sidebar sidebar;
        sidebar.addItem(u"rope");
        sidebar.takeItem(u"rope");
        ASSERT_NE(sidebar.hand(), nullptr);
        Scene scene;
        scene.screenType.assign(c.type);
        const std::unique_ptr<Screen> screen = CreateScreenForScene(scene);
        ASSERT_NE(screen, nullptr);
        // One flag answers both checks, so a type keeps the hand exactly when its screen is of the
        // inventory kind.
        EXPECT_EQ(screen->kind == Screen::kInventoryScene, c.kept);
        EXPECT_EQ(sidebar.hand() != nullptr, c.kept);
    }
}

// False both for no screen and for a screen of another class, as dynamic_cast turns a null pointer
// into null.
template <class Kind>
bool Makes(const char16_t* type) {
    Scene scene;
    scene.screenType.assign(type);
    const std::unique_ptr<Screen> screen = CreateScreenForScene(scene);
    return dynamic_cast<Kind*>(screen.get()) != nullptr;
}

TEST(ScreenTableTest, ThePuzzleTypesMakeTheirScreens) {
    EXPECT_TRUE(Makes<PaintingsScreen>(u"paintings"));
    EXPECT_TRUE(Makes<TornLetterScreen>(u"TornLetter"));
    EXPECT_TRUE(Makes<FigurinesScreen>(u"figurines extra words"));
    EXPECT_TRUE(Makes<TombScreen>(u"tomb"));
    EXPECT_TRUE(Makes<GemsScreen>(u"GEMS"));
}

TEST(ScreenTableTest, TheGameScreensMakeTheirScreens) {
    EXPECT_TRUE(Makes<SplashScreen>(u"Splash"));
    EXPECT_TRUE(Makes<MainMenuScreen>(u"MainMenu"));
    EXPECT_TRUE(Makes<MapScreen>(u"map"));
    // The whole first word must match: "mapx" begins with "map" but does not make the map.
    EXPECT_FALSE(Makes<MapScreen>(u"mapx"));
}

TEST(ScreenTableTest, ALevelTakesItsNameLineCountAndNumber) {
    Scene scene;
    // The word "ho" picks the level; "hall", 7 and 3 then become its name, line count and fourth
    // token.
    scene.screenType.assign(u"ho hall 7 3");
    const std::unique_ptr<Screen> screen = CreateScreenForScene(scene);
    const auto* level = dynamic_cast<HiddenObjectLevel*>(screen.get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Utf16ToUtf8(level->levelName.view()), "hall");
    EXPECT_EQ(level->lineCount, 7);
    EXPECT_EQ(level->fourthToken, 3);
    EXPECT_EQ(level->kind, Screen::kHiddenObjectLevel);
}

}  // namespace
