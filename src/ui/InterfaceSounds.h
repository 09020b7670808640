#pragma once
// The interface sounds every box and the sidebar play: once, without looping and without a
// notify target (nothing plays without a sound manager).
#include "platform/Text.h"

void playClickSound();
void playHoverSound();
// Any other sound played the same way.
void playInterfaceSound(WStringView path);
