#pragma once
// Runs the built game binary as its own process, in a fresh folder whose config, data and runtime
// folders are private to the run, so tests that run the game side by side never share settings,
// profiles or the single-instance lock. Header-only: include it from any test folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/FreshFolder.h"

struct GameRun {
    int exitCode = -1;
    std::string out, err;
    std::filesystem::path folder;  // the run's working folder (files named relative land here)
};

inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The command that runs the game in `folder` with its private XDG folders (no redirection). A
// launcher ("timeout -s KILL 60") runs the game for it.
inline std::string GameCommand(const std::filesystem::path& folder,
                               const std::vector<std::string>& arguments,
                               const std::string& launcher = "") {
    const std::string f = folder.string();
    std::string command =
        "cd " + ShellQuote(f) + " && XDG_CONFIG_HOME=" + ShellQuote(f + "/config") +
        " XDG_DATA_HOME=" + ShellQuote(f + "/data") + " XDG_RUNTIME_DIR=" + ShellQuote(f + "/run") +
        " " + (launcher.empty() ? "" : launcher + " ") +
        ShellQuote(std::string(KELDMOOR_BINARY_DIR) + "/keldmoor");
    for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
    return command;
}

// Runs the game to its end and collects its exit code and output.
inline GameRun RunGame(const std::vector<std::string>& arguments, const std::string& name = "game",
                       std::filesystem::path folder = {}, const std::string& launcher = "") {
    GameRun run;
    run.folder = folder.empty() ? FreshTestFolder(name) : folder;
    std::filesystem::create_directories(run.folder / "run");
    const std::string f = run.folder.string();
    const std::string command = "(" + GameCommand(run.folder, arguments, launcher) + " > " +
                                ShellQuote(f + "/stdout") + " 2> " + ShellQuote(f + "/stderr") +
                                "; echo $? > " + ShellQuote(f + "/exitcode") + ")";
    std::system(command.c_str());
    run.out = ReadTextFile(run.folder / "stdout");
    run.err = ReadTextFile(run.folder / "stderr");
    const std::string code = ReadTextFile(run.folder / "exitcode");
    if (!code.empty()) run.exitCode = std::atoi(code.c_str());
    return run;
}

// A copy of the built demo in a fresh folder's "game" without its splash logo: the game starts
// at the main menu, so that a script given with --exec goes straight on.
inline std::filesystem::path DemoWithoutSplash(const std::string& name) {
    const std::filesystem::path folder = FreshTestFolder(name);
    std::filesystem::copy(std::filesystem::path(KELDMOOR_BINARY_DIR) / "demo", folder / "game",
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(folder / "game" / "logo1.jpg");
    return folder;
}
