// The bare SDL program whose resident size the memory budgets count: the game's headless window
// and renderer opened, one frame presented, then the end (see ChildRun.h).
#include "platform/SdlVideo.h"

int main() {
    BareSdlProgram program(true);
    if (!program.Ok()) return 1;
    program.Frame();
    return 0;
}
