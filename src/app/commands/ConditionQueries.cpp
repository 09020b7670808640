// The condition language's questions about the scene, the sidebar and the screen.
#include "app/commands/EventCommands.h"
#include "platform/Singletons.h"
#include "scene/Scene.h"
#include "script/ScriptQueries.h"

namespace {

class ConditionQueries final : public ScriptQueries {
public:
    std::optional<WStringView> currentSceneName() const override {
        if (!g_currentScene) return std::nullopt;
        return g_currentScene->name.view();
    }
    // The sidebar's item in hand (sidebar, not built yet: the hand is empty).
    std::optional<WStringView> itemInHandName() const override { return std::nullopt; }
    // The current screen's TestAction (screens, not built yet: no screen is current).
    bool testAction(WStringView) const override { return false; }
};

const ConditionQueries g_conditionQueries;

}  // namespace

void InstallConditionQueries() { SetScriptQueries(&g_conditionQueries); }
