/*
 * Streams 16-bit samples to disk while counting their bytes, then goes back to patch the two size
 * fields that could not be known at the start. Open must succeed before Write has an effect, and
 * dataBytes_ carries the running length from Write to Close. The bytes are laid out by hand, so
 * the file is little-endian whatever the host.
 */
#include "platform/AudioWavWriter.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header.
constexpr std::uint32_t kHeaderBytes = 44;

void PutU16(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::uint8_t* at, std::uint32_t v) {
    PutU16(at, v & 0xFFFF);
    PutU16(at + 2, v >> 16);
}

// For 22050 Hz stereo, blockAlign is 4 and the byte rate 88200.
std::array<std::uint8_t, kHeaderBytes> Header(int rate, int channels, std::uint32_t dataBytes) {
    std::array<std::uint8_t, kHeaderBytes> h{};
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels) * 2;
    std::copy_n("RIFF", 4, h.begin());
    // The RIFF size leaves out its own tag and size field, hence 36 plus the data.
    PutU32(&h[4], kHeaderBytes - 8 + dataBytes);
    std::copy_n("WAVEfmt ", 8, h.begin() + 8);
    PutU32(&h[16], 16);
    PutU16(&h[20], 1);  // PCM
    PutU16(&h[22], static_cast<std::uint32_t>(channels));
    PutU32(&h[24], static_cast<std::uint32_t>(rate));
    PutU32(&h[28], static_cast<std::uint32_t>(rate) * blockAlign);
    PutU16(&h[32], blockAlign);
    PutU16(&h[34], 16);
    std::copy_n("data", 4, h.begin() + 36);
    PutU32(&h[40], dataBytes);
    return h;
}

}  // namespace

bool WavFileWriter::Open(const std::filesystem::path& path, int rate, int channels) {
    Close();
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) return false;
    // Rate and channels are kept in the header written now; Close rewrites only the sizes.
    const auto header = Header(rate, channels, 0);
    file_.write(reinterpret_cast<const char*>(header.data()), header.size());
    dataBytes_ = 0;
    return static_cast<bool>(file_);
}

bool WavFileWriter::Write(std::span<const std::int16_t> samples) {
    if (!file_.is_open()) return false;
    // Keeps the RIFF size, which is 36 above the data size, within 32 bits.
    constexpr std::uint32_t kLimit = std::numeric_limits<std::uint32_t>::max() - kHeaderBytes;
    std::size_t count = samples.size();
    if (count * 2 > kLimit - dataBytes_) count = (kLimit - dataBytes_) / 2;
    std::array<std::uint8_t, 4096> bytes;
    // Converts at most 2048 samples per pass through the fixed buffer.
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(count - done, bytes.size() / 2);
        for (std::size_t i = 0; i < n; ++i)
            PutU16(&bytes[2 * i], static_cast<std::uint16_t>(samples[done + i]));
        file_.write(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<std::streamsize>(2 * n));
        done += n;
    }
    dataBytes_ += static_cast<std::uint32_t>(count * 2);
    return static_cast<bool>(file_);
}

bool WavFileWriter::Close() {
    if (!file_.is_open()) return true;
    std::uint8_t sizes[4];
    // Offsets 4 and 40 are the size fields that Header fills.
    file_.seekp(4);
    PutU32(sizes, kHeaderBytes - 8 + dataBytes_);
    file_.write(reinterpret_cast<const char*>(sizes), 4);
    file_.seekp(40);
    PutU32(sizes, dataBytes_);
    file_.write(reinterpret_cast<const char*>(sizes), 4);
    const bool ok = static_cast<bool>(file_);
    file_.close();
    return ok;
}
