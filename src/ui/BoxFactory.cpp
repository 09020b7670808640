#include "ui/Box.h"
#include "ui/BoxManager.h"

std::unique_ptr<Box> CreateBoxForNumber(int number) {
    switch (number) {
        default:
            return std::make_unique<Box>();
    }
}
