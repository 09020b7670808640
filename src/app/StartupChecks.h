#pragma once
// The two checks that can stop the game at start-up, and the error box they show.
#include <functional>

#include "platform/MemoryStatus.h"
#include "platform/Text.h"

// A modal box with the interface texts of the two keys ("Error" and "Invalid error message"
// when the interface text file or a key is missing).
void ShowErrorBox(WStringView captionKey, WStringView textKey);

// True when the game may start: no other copy runs (else the "error1"/"error2" box) and the
// memory status is usable (else "error1"/"error5"). The lock is held until shutdown.
bool CheckStartupConditions(const std::function<MemoryStatus()>& readMemory = ReadMemoryStatus);
