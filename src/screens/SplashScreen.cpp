/*
 * Runs the logo sequence as a loop between a timer and the script queue. When the time is up,
 * Update counts on to the next logo and queues a script, whose "splash" word is the one Action
 * answers by giving the logo picture its new file name.
 */
#include "screens/SplashScreen.h"

#include "files/NoCase.h"
#include "platform/DataFiles.h"
#include "platform/Singletons.h"
#include "platform/WideFormat.h"
#include "render/GuiServices.h"
#include "scene/Object2D.h"
#include "scene/Scene.h"
#include "script/EventQueue.h"

namespace {

WString LogoName(int number) {
    return FormatWide(u"logo%d.jpg", {number});
}

}  // namespace

void SplashScreen::Update(float dt) {
    logoTimer += dt;
    if (logoTimer < kLogoSeconds) return;
    ++logoNumber;
    logoTimer = 0;
    if (!g_eventQueue) return;
    // The number is already the next one: after logo1.jpg this looks for logo2.jpg, and the first
    // gap in the numbering ends the splash.
    g_eventQueue->enqueueScript(FileExists(LogoName(logoNumber))
                                    ? u"fade out, action splash, fade in"
                                    : kSplashToMainMenuScript,
                                nullptr);
}

void SplashScreen::OnLeftDown(int x, int y) {
    (void)x, (void)y;
    Skip();
}

void SplashScreen::OnKey(int key) {
    (void)key;
    Skip();
}

void SplashScreen::Skip() {
    // Filling the timer lets the next Update do the change. Presses during a fade are ignored, so
    // they cannot skip a logo that is still coming in.
    if (g_guiServices && !g_guiServices->fade.Active()) logoTimer = kLogoSeconds;
}

void SplashScreen::Action(WStringView word1, WStringView word2, WStringView word3) {
    (void)word2, (void)word3;
    if (!EqualsNoCase(word1, u"splash") || !g_currentScene) return;
    auto* logo = dynamic_cast<Object2D*>(g_currentScene->FindByName(u"logo", 1, 0));
    if (!logo) return;
    logo->ReleaseImage();
    logo->SetName(LogoName(logoNumber));
}
