#pragma once
// A temporary data folder with its own ArchiveManager installed as g_archiveManager, and small
// builders for archives (well-formed through the engine's writer, or damaged byte by byte) and
// UTF-16 text files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "files/ArchiveFormat.h"
#include "files/ArchiveManager.h"
#include "files/ArchiveWriter.h"
#include "files/BinaryFields.h"
#include "files/TextEncoding.h"
#include "platform/Singletons.h"
#include "support/FreshFolder.h"

namespace files_test {

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

inline void WriteRawFile(const std::filesystem::path& file,
                         const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A UTF-16LE text file (with its byte-order mark) from UTF-8 text.
inline std::vector<std::uint8_t> TextFile(std::string_view utf8) {
    return EncodeUtf16TextFile(Utf8ToUtf16(utf8));
}

// One raw directory entry, for archives that the writer would refuse to make.
struct RawEntry {
    WString name;
    std::uint32_t offset;
    std::uint32_t size;
    bool terminated = true;
};

inline std::vector<std::uint8_t> RawArchive(std::uint32_t count,
                                            const std::vector<RawEntry>& entries,
                                            const std::vector<std::uint8_t>& data = {}) {
    std::vector<std::uint8_t> bytes;
    AppendUint32(bytes, count);
    bytes.resize(archive_format::kHeaderSize, 0);
    for (const RawEntry& entry : entries) {
        WString name = entry.name;
        name.resize(archive_format::kNameUnits, entry.terminated ? u'\0' : u'x');
        AppendWideChars(bytes, name.data(), name.size());
        AppendUint32(bytes, entry.offset);
        AppendUint32(bytes, entry.size);
    }
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = FreshTestFolder("files");
        manager_ = std::make_unique<ArchiveManager>(folder_);
    }
    void TearDown() override {
        manager_.reset();  // clears g_archiveManager
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    // Writes data/<folder>.dat from (name, bytes) pairs, in this order.
    void WriteArchive(const std::string& archiveFolder,
                      const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files) {
        std::vector<ArchiveSource> sources;
        for (const auto& [name, bytes] : files)
            sources.push_back(ArchiveSource::FromBytes(Utf8ToUtf16(name), bytes));
        ASSERT_EQ(::WriteArchive(folder_ / "data" / (archiveFolder + ".dat"), sources), "");
    }
    void WriteRawArchive(const std::string& archiveFolder, const std::vector<std::uint8_t>& bytes) {
        WriteRawFile(folder_ / "data" / (archiveFolder + ".dat"), bytes);
    }

    std::string ReadText(WStringView path) {
        const FileBuffer buffer = manager_->ReadFile(path);
        if (!buffer) return "<not found>";
        return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    }

    std::filesystem::path folder_;
    std::unique_ptr<ArchiveManager> manager_;
};

}  // namespace files_test
