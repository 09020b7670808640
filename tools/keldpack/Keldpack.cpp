/*
 * Splits the command line into a command and its operands and hands them to that command's
 * function, whose result becomes the exit code. It also holds what the commands share: the test
 * that tells a damaged archive from a file that is none, and the form of a message line.
 */
#include "Keldpack.h"

#include "ToolText.h"
#include "files/ArchiveFormat.h"

namespace {

constexpr const char* kUsage =
    "usage: keldpack pack SRC OUT           pack every folder of SRC into OUT/data/<folder>.dat\n"
    "       keldpack list FILE              list the entries of an archive\n"
    "       keldpack extract [--text] FILE DIR\n"
    "                                       write the entries into DIR (--text: UTF-16 text as "
    "UTF-8)\n"
    "       keldpack verify FILE            report damaged entries and duplicate names\n"
    "       keldpack --help | --version\n";

}  // namespace

// The order matters: the entry count means something only once the file is long enough for the
// header, and the entries are looked at only once the count is plausible.
std::string WhyNotAnArchive(const StoredDirectory& directory) {
    using namespace archive_format;
    if (directory.fileSize < kHeaderSize)
        return std::to_string(directory.fileSize) + " bytes, shorter than the " +
               std::to_string(kHeaderSize) + "-byte header";
    if (directory.declaredCount > kMaxEntries)
        return "its header counts " + std::to_string(directory.declaredCount) +
               " entries; an archive holds at most " + std::to_string(kMaxEntries);
    if (directory.declaredCount > 0 && directory.entries.empty())
        return "its header counts " + std::to_string(directory.declaredCount) +
               " entries and the file holds none";
    // Starts true for a directory without entries: the test above leaves only a count of 0 here,
    // and that is a valid empty archive. Otherwise one entry that fits is enough, even if 49
    // others do not.
    bool anyInside = directory.entries.empty();
    for (const StoredEntry& entry : directory.entries)
        anyInside = anyInside || entry.FitsIn(directory.fileSize);
    if (!anyInside)
        return "none of its " + std::to_string(directory.entries.size()) +
               " entries has its data inside the file";
    return "";
}

void Report(std::ostream& err, const std::filesystem::path& file, const std::string& where,
            const std::string& what) {
    err << ToolMessage("keldpack", file.string(), where, what) << "\n";
}

int RunKeldpack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int exitCode = 0;
    if (AnswerHelpOrVersion("keldpack", args, kUsage, out, exitCode)) return exitCode;
    std::vector<std::string> operands;
    bool asText = false;
    // Starts behind the command. --text may stand anywhere after it; any other word, even one with
    // dashes, counts as an operand.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--text")
            asText = true;
        else
            operands.push_back(args[i]);
    }
    const std::string command = args.empty() ? std::string() : args[0];
    // The exact number of operands is part of each match, and --text is refused outside `extract`,
    // so "list --text FILE" falls through to the usage text and exit code 2, as an empty command
    // line does.
    if (command == "pack" && operands.size() == 2 && !asText)
        return PackCommand(operands[0], operands[1], err);
    if (command == "list" && operands.size() == 1 && !asText)
        return ListCommand(operands[0], out, err);
    if (command == "extract" && operands.size() == 2)
        return ExtractCommand(operands[0], operands[1], asText, err);
    if (command == "verify" && operands.size() == 1 && !asText)
        return VerifyCommand(operands[0], out, err);
    err << kUsage;
    return 2;
}
