#include <string>
#include <vector>

#include "app/GameShell.h"

int main(int argc, char** argv) {
    return RunKeldmoor(std::vector<std::string>(argv + 1, argv + argc));
}
