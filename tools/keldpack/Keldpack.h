#pragma once
// The archive tool's commands. Each returns the process exit code: 0 when all went well, 1 when
// the command found or met a problem (said on `err`), 2 for a wrong command line.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

int RunKeldpack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Every top-level folder of `source` becomes `output`/data/<folder>.dat.
int PackCommand(const std::filesystem::path& source, const std::filesystem::path& output,
                std::ostream& err);
int ListCommand(const std::filesystem::path& archive, std::ostream& out, std::ostream& err);
int ExtractCommand(const std::filesystem::path& archive, const std::filesystem::path& folder,
                   bool asText, std::ostream& err);
int VerifyCommand(const std::filesystem::path& archive, std::ostream& out, std::ostream& err);
