/*
 * Passes the arguments after the program name to RunAssetgen and exits with its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "Assetgen.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunAssetgen(args, std::cout, std::cerr);
}
