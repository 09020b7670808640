#pragma once
// The tutorials a player who sits idle is shown, once each: the hint and crown tutorials in a
// hidden-object level, the cursor, inventory and combine tutorials in an inventory scene.
#include <cstdint>

// Shows the first tutorial of the screen kind that has not been shown yet and whose condition
// holds: creates its tag and queues its button box. Nothing when there is none.
void RunIdleTutorial(std::int16_t screenKind);
