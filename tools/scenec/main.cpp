/*
 * Returns RunScenec's result as the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "Scenec.h"

int main(int argc, char** argv) {
    // Skips argv[0], so args[0] is the command.
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunScenec(args, std::cout, std::cerr);
}
