#include "platform/HeapTuning.h"

#include <malloc.h>

namespace {

// The C library's own starting value; fixing it also turns the raising off.
constexpr int kLargeBlockBytes = 128 * 1024;

}  // namespace

void ReturnLargeBlocksToTheSystem() {
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}
