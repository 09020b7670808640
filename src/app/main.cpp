/*
 * Calls the heap tuning before the game starts, then passes on the arguments after the program
 * name.
 */
#include <string>
#include <vector>

#include "app/GameShell.h"
#include "platform/HeapTuning.h"

int main(int argc, char** argv) {
    ReturnLargeBlocksToTheSystem();
    return RunKeldmoor(std::vector<std::string>(argv + 1, argv + argc));
}
