#pragma once
// Runs a program as a child process and measures it from outside: its wall time and its peak
// resident size (the kernel's high-water mark of the child, read when it is reaped, through
// bench/peak_of.cpp), so that a whole run of the game and a bare SDL program are measured alike.
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

struct ChildRun {
    int exitCode = -1;       // -1 when it could not start or did not exit by itself
    double wallSeconds = 0;  // from the start to the reap
    double peakMiB = 0;      // peak resident size
};

// Runs `program` with `arguments` in `folder` and waits for it. Its environment is this
// process's with the "NAME=value" entries of `settings` in place of any of the same names.
inline ChildRun RunChild(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder,
                         const std::vector<std::string>& settings = {}) {
    ChildRun run;
    const std::filesystem::path bench = std::filesystem::path(KELDMOOR_BINARY_DIR) / "bench";
    const std::filesystem::path peakFile = folder / "peak_kib";
    std::filesystem::remove(peakFile);
    std::vector<std::string> words{(bench / "peak_of").string(), peakFile.string(),
                                   program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> entries = settings;
    for (char** entry = environ; *entry; ++entry) {
        const std::string inherited = *entry;
        const std::string name = inherited.substr(0, inherited.find('=') + 1);
        bool replaced = false;
        for (const std::string& setting : settings) replaced |= setting.starts_with(name);
        if (!replaced) entries.push_back(inherited);
    }
    std::vector<char*> envp;
    for (std::string& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return run;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return run;
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ifstream peak(peakFile);
    long kib = 0;
    if (!(peak >> kib)) return run;
    run.peakMiB = double(kib) / 1024.0;
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

// The peak resident size of the bare SDL program (bench/bare_window.cpp, built beside the
// benchmarks): the game's headless window and renderer, the PNG and the JPEG decoded with
// SDL2_image and uploaded, one glyph of the font rasterised with FreeType, one frame presented.
inline double BareSdlResidentMiB(const std::filesystem::path& png,
                                 const std::filesystem::path& jpeg,
                                 const std::filesystem::path& font) {
    const std::filesystem::path bench = std::filesystem::path(KELDMOOR_BINARY_DIR) / "bench";
    const ChildRun run =
        RunChild(bench / "bare_window", {png.string(), jpeg.string(), font.string()}, bench);
    return run.exitCode == 0 ? run.peakMiB : 0;
}
