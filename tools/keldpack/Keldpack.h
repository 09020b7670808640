#pragma once
// The archive tool's commands. Each returns the process exit code: 0 when all went well, 1 when
// the command found or met a problem (said on `err`, one line each: "keldpack: FILE: WHERE: WHAT"),
// 2 for a wrong command line.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "files/ArchiveDirectory.h"

int RunKeldpack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Every top-level folder of `source` becomes `output`/data/<folder>.dat.
int PackCommand(const std::filesystem::path& source, const std::filesystem::path& output,
                std::ostream& err);
int ListCommand(const std::filesystem::path& archive, std::ostream& out, std::ostream& err);
int ExtractCommand(const std::filesystem::path& archive, const std::filesystem::path& folder,
                   bool asText, std::ostream& err);
int VerifyCommand(const std::filesystem::path& archive, std::ostream& out, std::ostream& err);

// Why a file whose directory reads as `directory` is no archive at all (too short for the header,
// an entry count no archive has, no directory entry in the file, or none whose data lies in it);
// empty when it is one, however damaged. `list` and `extract` refuse such a file.
std::string WhyNotAnArchive(const StoredDirectory& directory);
// One message line in the tools' form.
void Report(std::ostream& err, const std::filesystem::path& file, const std::string& where,
            const std::string& what);
