/*
 * Reads the real memory figures of the machine that runs the test, so it checks bounds and
 * orderings, not fixed values.
 */
#include <gtest/gtest.h>

#include "platform/MemoryStatus.h"

TEST(MemoryStatusTest, ThisMachineReportsUsableMemory) {
    const MemoryStatus status = ReadMemoryStatus();
    EXPECT_GT(status.totalPageFile, 0u);
    EXPECT_GT(status.availablePageFile, 0u);
    EXPECT_LE(status.availablePageFile, status.totalPageFile);
    EXPECT_GT(status.availableVirtual, 0u);
    EXPECT_LE(status.availableVirtual, status.totalVirtual);
}
