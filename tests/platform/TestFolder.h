/*
 * Clears and recreates a folder named after the running test, then points the XDG variables of the
 * whole process into it.
 */
#pragma once
// A fresh folder per test, with the XDG folders pointed into it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::filesystem::path MakeTestFolder() {
    // current_test_info is null outside a running test, so call this from SetUp or a test body.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path folder = std::filesystem::path(KELDMOOR_BINARY_DIR) / "test-runs" /
                                   "platform" /
                                   (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    return folder;
}
