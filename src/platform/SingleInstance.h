#pragma once
// One running copy per game: an exclusive flock on a lock file named from the title in the
// runtime folder, held until ReleaseSingleInstance or the end of the process.
#include "platform/Text.h"

enum class InstanceLock { Acquired, AlreadyRunning, Unavailable };

// Unavailable (the lock file cannot be made) lets the game start, as a check that cannot run.
InstanceLock AcquireSingleInstance(WStringView title);
void ReleaseSingleInstance();
