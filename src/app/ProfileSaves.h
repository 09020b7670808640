#pragma once
// When the player's profile is written outside the boxes: whenever a scene becomes current, so
// that a crash loses at most the scene in progress, and at exit, where a failure is shown.

// While a player is playing, the profile of the current slot is written; false when it failed.
bool SaveCurrentProfile();
// At exit: a save that fails shows the error box naming the folder and the reason.
void SaveProfileAtExit();
