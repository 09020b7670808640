// keldpack pack: every top-level folder of the source tree becomes one archive holding each of
// its files under its content path ("text\scripts\intro.txt"). Text sources (.txt) are written
// by authors in UTF-8 and stored as UTF-16LE with the byte-order mark, as the game reads them.
#include <algorithm>
#include <system_error>

#include "Keldpack.h"
#include "files/ArchiveManager.h"
#include "files/ArchiveWriter.h"
#include "files/LooseFiles.h"
#include "files/NoCase.h"
#include "files/TextEncoding.h"

namespace fs = std::filesystem;

namespace {

struct PlannedArchive {
    fs::path file;
    std::vector<ArchiveSource> sources;
};

bool IsTextSource(const fs::path& file) {
    const std::string extension = file.extension().string();
    return EqualsNoCase(Wide(extension), u".txt");
}

// The bytes to store for a UTF-8 text source; false (with a reason) when it is not valid UTF-8.
// A source already in UTF-16LE with its mark is stored as it is.
bool TextSourceBytes(const fs::path& file, std::vector<std::uint8_t>& stored,
                     std::string& problem) {
    const FileBuffer source = ReadDiskFile(file);
    if (!source) {
        problem = file.string() + ": cannot read it";
        return false;
    }
    const std::span<const std::uint8_t> bytes = source.bytes();
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        stored.assign(bytes.begin(), bytes.end());
        return true;
    }
    std::string_view utf8(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
    const WString text = Utf8ToUtf16(utf8);
    if (Utf16ToUtf8(text) != utf8) {
        problem = file.string() + ": not valid UTF-8 text";
        return false;
    }
    stored = EncodeUtf16TextFile(text);
    return true;
}

// The content path of a file below a top-level folder, or a reason why it has none.
bool ContentPath(const WString& folder, const fs::path& relative, WString& name,
                 std::string& problem) {
    name = folder;
    for (const fs::path& part : relative) {
        const WString unit = Utf8ToUtf16(part.string());
        if (unit.find(u'\\') != WString::npos) {
            problem =
                relative.string() + ": a backslash in a file name would split the content path";
            return false;
        }
        name += u'\\';
        name += unit;
    }
    return true;
}

bool PlanFolder(const fs::path& folder, const fs::path& output, PlannedArchive& plan,
                std::string& problem) {
    const WString folderName = Utf8ToUtf16(folder.filename().string());
    if (!IsArchiveFolderName(folderName)) {
        problem = folder.string() +
                  ": the game opens archives only for folder names of letters, digits, '_' and '-'";
        return false;
    }
    plan.file = output / "data" / (folder.filename().string() + ".dat");
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error)) files.push_back(it->path());
    if (error) {
        problem = folder.string() + ": " + error.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        WString name;
        if (!ContentPath(folderName, file.lexically_relative(folder), name, problem)) return false;
        if (!IsTextSource(file)) {
            plan.sources.push_back(ArchiveSource::FromFile(std::move(name), file));
            continue;
        }
        std::vector<std::uint8_t> stored;
        if (!TextSourceBytes(file, stored, problem)) return false;
        plan.sources.push_back(ArchiveSource::FromBytes(std::move(name), std::move(stored)));
    }
    problem = CheckArchiveSources(plan.sources);
    if (!problem.empty()) problem = plan.file.string() + ": " + problem;
    return problem.empty();
}

}  // namespace

int PackCommand(const fs::path& source, const fs::path& output, std::ostream& err) {
    std::error_code error;
    if (!fs::exists(source, error)) {
        Report(err, source, "", "no such folder");
        return 1;
    }
    if (!fs::is_directory(source, error)) {
        Report(err, source, "", "not a folder");
        return 1;
    }
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error))
            folders.push_back(it->path());
        else
            Report(err, it->path(), "", "skipping it, only folders become archives");
    }
    if (error) {
        Report(err, source, "", error.message());
        return 1;
    }
    std::sort(folders.begin(), folders.end());

    // Everything is checked before the first archive is written.
    std::vector<PlannedArchive> plans(folders.size());
    std::size_t files = 0;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        std::string problem;
        if (!PlanFolder(folders[i], output, plans[i], problem)) {
            err << "keldpack: " << problem << "\n";
            return 1;
        }
        files += plans[i].sources.size();
    }
    if (files == 0) {
        Report(err, source, "",
               "nothing to pack: no folder in it holds a file (each folder becomes "
               "data/<folder>.dat)");
        return 1;
    }
    for (const PlannedArchive& plan : plans) {
        if (const std::string problem = WriteArchive(plan.file, plan.sources); !problem.empty()) {
            Report(err, plan.file, "", problem);
            return 1;
        }
    }
    return 0;
}
