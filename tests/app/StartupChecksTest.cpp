/*
 * Runs the startup check on memory figures handed in by a lambda: four nonzero figures pass, while
 * a zero in one of them fails the check and prints an error.
 */
#include <gtest/gtest.h>

#include "app/StartupChecks.h"
#include "platform/RunOptions.h"
#include "platform/SingleInstance.h"
#include "platform/Singletons.h"
#include "support/GameProcess.h"

namespace {

TEST(StartupChecksTest, UnusableMemoryStatusShowsTheErrorBox) {
    setenv("XDG_RUNTIME_DIR", FreshTestFolder("memory").c_str(), 1);
    g_runOptions.headless = true;
    const MemoryStatus usable = {1 << 20, 1 << 20, 1 << 20, 1 << 20};
    EXPECT_TRUE(CheckStartupConditions([&] { return usable; }));
    ReleaseSingleInstance();
    for (int zeroed = 0; zeroed < 4; ++zeroed) {
        // Each pass starts from the usable figures, so exactly one is zero.
        MemoryStatus status = usable;
        (&status.totalPageFile)[zeroed] = 0;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(CheckStartupConditions([&] { return status; })) << zeroed;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Error: "), std::string::npos);
    }
}

}  // namespace
