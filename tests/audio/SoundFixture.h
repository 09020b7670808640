#pragma once
// The sound tests' world: data archives in a temporary data folder holding the sounds a test
// names, the process-wide archive manager, a queue to notify, and a sound manager on the offline
// mixer whose output can be recorded and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "audio/SoundManager.h"
#include "audio/WaveFile.h"
#include "files/ArchiveManager.h"
#include "files/ArchiveWriter.h"
#include "platform/Singletons.h"
#include "script/EventQueue.h"
#include "support/GameProcess.h"
#include "support/WaveBytes.h"

namespace soundtest {

using wavetest::Bytes;

// Writes data/<folder>.dat for every first folder of the given content paths.
inline void WriteArchives(const std::filesystem::path& dataFolder,
                          const std::map<std::string, Bytes>& files) {
    std::map<std::string, std::vector<ArchiveSource>> byFolder;
    for (const auto& [path, bytes] : files) {
        byFolder[path.substr(0, path.find('\\'))].push_back(
            ArchiveSource::FromBytes(Wide(path), bytes));
    }
    std::filesystem::create_directories(dataFolder / "data");
    for (const auto& [folder, sources] : byFolder) {
        ASSERT_EQ(WriteArchive(dataFolder / "data" / (folder + ".dat"), sources), "");
    }
}

inline Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A 16-bit stereo sound at the mix rate whose every frame holds (left, right).
inline Bytes Tone(double seconds, std::int16_t left, std::int16_t right) {
    return wavetest::Wave(
        2, kMixRate, 16,
        wavetest::ConstantStereo16(static_cast<std::size_t>(seconds * kMixRate), left, right));
}

// Frames of a recorded 16-bit stereo file.
struct Recording {
    Bytes samples;
    std::size_t frames() const { return samples.size() / 4; }
    std::int16_t left(std::size_t frame) const { return At(4 * frame); }
    std::int16_t right(std::size_t frame) const { return At(4 * frame + 2); }
    std::int16_t At(std::size_t i) const {
        return static_cast<std::int16_t>(samples[i] | (samples[i + 1] << 8));
    }
};

class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() {
        folder_ = FreshTestFolder(std::string("sound-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        savedApp_ = g_app;
    }
    ~SoundFixture() override {
        manager_.reset();
        archives_.reset();
        g_app = savedApp_;
        std::filesystem::remove_all(folder_);
    }

    // The content of the data archives; call before Start.
    void AddFiles(const std::map<std::string, Bytes>& files) { WriteArchives(folder_, files); }

    // The sound manager on the offline mixer, recording when asked.
    SoundManager& Start(bool record = false) {
        archives_ = std::make_unique<ArchiveManager>(folder_);
        manager_ = std::make_unique<SoundManager>();
        AudioOutput output;
        output.kind = AudioOutput::Kind::Offline;
        if (record) output.recordFile = folder_ / "out.wav";
        EXPECT_EQ(manager_->Init(output), 0);
        return *manager_;
    }

    // Ends the manager (which closes the recording) and reads what was mixed.
    Recording Finish() {
        manager_.reset();
        const Bytes file = ReadBytes(folder_ / "out.wav");
        const auto wave = ParseWave(file);
        EXPECT_TRUE(wave);
        Recording r;
        if (wave) r.samples.assign(wave->samples.begin(), wave->samples.end());
        return r;
    }

    SoundManager& manager() { return *manager_; }

    std::filesystem::path folder_;
    std::unique_ptr<ArchiveManager> archives_;
    std::unique_ptr<SoundManager> manager_;
    AppGlobals savedApp_;
};

}  // namespace soundtest
