#pragma once
// What the condition language asks about the subsystems above the script layer. The application
// installs one implementation at start-up; without one, those questions answer "nothing".
#include <optional>

#include "platform/Text.h"

class ScriptQueries {
public:
    virtual ~ScriptQueries() = default;
    // The current scene's name; nothing while no scene is current.
    virtual std::optional<WStringView> currentSceneName() const = 0;
    // The name of the item in the player's hand; nothing while the hand is empty.
    virtual std::optional<WStringView> itemInHandName() const = 0;
    // True when a screen is current and its TestAction answers true for the word.
    virtual bool testAction(WStringView word) const = 0;
};

// Not owned; null removes the installed queries.
void SetScriptQueries(const ScriptQueries* queries);
const ScriptQueries* GetScriptQueries();
