#pragma once
// Writes 16-bit PCM as a RIFF/WAVE file: the header goes first with empty sizes, which Close (or
// the destructor) fills in once the length is known.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

class WavFileWriter {
public:
    WavFileWriter() = default;
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;
    ~WavFileWriter() { Close(); }

    bool Open(const std::filesystem::path& path, int rate, int channels);
    // Appends interleaved samples; whatever would pass the 4 GiB limit of the format is dropped.
    bool Write(std::span<const std::int16_t> samples);
    bool Close();
    bool IsOpen() const { return file_.is_open(); }

private:
    std::ofstream file_;
    std::uint32_t dataBytes_ = 0;
};
