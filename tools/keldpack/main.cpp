/*
 * Passes the arguments after the program name to RunKeldpack and exits with its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "Keldpack.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunKeldpack(args, std::cout, std::cerr);
}
