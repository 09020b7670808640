#include "Keldpack.h"

namespace {

constexpr const char* kUsage =
    "usage: keldpack pack SRC OUT           pack every folder of SRC into OUT/data/<folder>.dat\n"
    "       keldpack list FILE              list the entries of an archive\n"
    "       keldpack extract [--text] FILE DIR\n"
    "                                       write the entries into DIR (--text: UTF-16 text as "
    "UTF-8)\n"
    "       keldpack verify FILE            report damaged entries and duplicate names\n";

}  // namespace

int RunKeldpack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> operands;
    bool asText = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--text")
            asText = true;
        else
            operands.push_back(args[i]);
    }
    const std::string command = args.empty() ? std::string() : args[0];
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
