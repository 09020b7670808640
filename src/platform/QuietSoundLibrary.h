#pragma once
// The system's sound library writes its own complaints to standard error (on a machine without
// a sound card, several lines for every attempt to open a device). The game reports a missing
// sound device itself, so those lines go to the trace instead (seen only with --verbose).
void RouteSoundLibraryMessagesToTrace();
