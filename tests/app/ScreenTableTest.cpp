// The screen table: the first word of a scene's screen type picks its screen.
#include <gtest/gtest.h>

#include "app/ScreenTable.h"
#include "puzzles/FigurinesScreen.h"
#include "puzzles/GemsScreen.h"
#include "puzzles/PaintingsScreen.h"
#include "puzzles/TombScreen.h"
#include "puzzles/TornLetterScreen.h"
#include "scene/Scene.h"
#include "ui/Sidebar.h"

namespace {

TEST(ScreenTableTest, NoScreenForAnEmptyOrUnknownType) {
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
    ASSERT_NE(sidebar.hand(), nullptr);
    Scene scene;
    scene.screenType.assign(u"nosuchscreen");
    EXPECT_EQ(CreateScreenForScene(scene), nullptr);
    EXPECT_EQ(sidebar.hand(), nullptr);
}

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

}  // namespace
