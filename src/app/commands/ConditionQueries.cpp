// The condition language's questions about the scene, the sidebar and the screen.
#include "app/commands/EventCommands.h"
#include "platform/Singletons.h"
#include "scene/Scene.h"
#include "scene/Screen.h"
#include "script/ScriptQueries.h"
#include "ui/Sidebar.h"

namespace {

class ConditionQueries final : public ScriptQueries {
public:
    std::optional<WStringView> currentSceneName() const override {
        if (!g_currentScene) return std::nullopt;
        return g_currentScene->name.view();
    }
    // The sidebar's item in hand; none without a sidebar.
    std::optional<WStringView> itemInHandName() const override {
        return g_sidebar ? g_sidebar->itemInHand() : std::nullopt;
    }
    // The current screen's TestAction; false while no screen is current.
    bool testAction(WStringView word) const override {
        return g_currentScreen && g_currentScreen->TestAction(word);
    }
};

const ConditionQueries g_conditionQueries;

}  // namespace

void InstallConditionQueries() {
    SetScriptQueries(&g_conditionQueries);
}
