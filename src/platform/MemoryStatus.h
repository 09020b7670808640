#pragma once
// The machine's memory as the start-up check reads it. The page file is RAM plus swap (a machine
// without swap is normal); the virtual memory is the process's address space limit and what of
// it is not yet in use.
#include <cstdint>

struct MemoryStatus {
    std::uint64_t totalPageFile = 0;
    std::uint64_t availablePageFile = 0;
    std::uint64_t totalVirtual = 0;
    std::uint64_t availableVirtual = 0;
};

MemoryStatus ReadMemoryStatus();
