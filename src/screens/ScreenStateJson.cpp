/*
 * Builds a JSON snapshot of the current screen from the fields common to screens, then lets the
 * screen add its own. It only reads the screen and the current scene.
 */
#include "screens/ScreenStateJson.h"

#include "files/Tokenizer.h"
#include "platform/Singletons.h"
#include "scene/Scene.h"
#include "screens/ScreenBase.h"

namespace {

std::string ScreenTypeWord() {
    if (!g_currentScene) return {};
    TokenCursor cursor(g_currentScene->screenType);
    const auto type = NextToken(cursor, u" ");
    return type ? Utf16ToUtf8(*type) : std::string();
}

}  // namespace

nlohmann::json ScreenStateJson() {
    if (!g_currentScreen) return {{"screen", nullptr}};
    const Screen& screen = *g_currentScreen;
    nlohmann::json json = {
        {"type", ScreenTypeWord()},    {"kind", screen.kind},
        {"timeLeft", screen.timeLeft}, {"levelFinished", screen.levelFinished},
        {"idleTime", screen.idleTime},
    };
    // AddStateJson belongs to ScreenBase, so a screen of another kind gives just the fields above.
    if (const auto* base = dynamic_cast<const ScreenBase*>(&screen)) base->AddStateJson(json);
    return {{"screen", json}};
}
