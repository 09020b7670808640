#pragma once
// A new empty folder for one test under the build folder's test area (test-runs/), named after
// what the test does; the stamp, a random number and a counter keep folders of tests that run side
// by side, in one process or in many, apart. Header-only: include it from any test folder.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>

inline std::filesystem::path FreshTestFolder(const std::string& name) {
    static std::atomic<int> counter{0};
    static const unsigned processKey = std::random_device{}();
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    std::filesystem::path folder = std::filesystem::path(KELDMOOR_BINARY_DIR) / "test-runs" /
                                   (name + "-" + std::to_string(stamp) + "-" +
                                    std::to_string(processKey) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
