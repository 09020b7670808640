// 8-bit RGB and RGBA PNG files a row at a time, with the PNG library.
#include <png.h>

#include <algorithm>

#include "platform/RowDecoder.h"

namespace {

// The unread bytes run from at up to size. ReadBytes keeps at no greater than size, so size - at
// cannot wrap around.
struct Source {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0, at = 0;
};

// The PNG library requires that its error function never returns. The jump lands in whichever of
// StartDecoding or ReadRow set the buffer last.
[[noreturn]] void JumpBack(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void Quiet(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    Source& source = *static_cast<Source*>(png_get_io_ptr(png));
    // Comparing with what is left avoids an overflowing sum: with size 100 and at 96, a request
    // for 8 exceeds the remaining 4, and png_error jumps away before the copy.
    if (count > source.size - source.at) png_error(png, "the file ends early");
    std::copy_n(source.bytes + source.at, count, out);
    source.at += count;
}

// No C++ object lives in these two between the jump's setting and a jump back.
bool StartDecoding(png_structp png, png_infop info, Source* source, int* width, int* height) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_read_fn(png, source, ReadBytes);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    // What passes has three or four whole bytes a pixel and needs no conversion. Interlaced files
    // are declined because their rows arrive in several passes, not once each from the top.
    if (depth != 8 || (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGBA) ||
        interlace != PNG_INTERLACE_NONE || png_get_valid(png, info, PNG_INFO_tRNS) != 0)
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return png_get_channels(png, info) == (colour == PNG_COLOR_TYPE_RGBA ? 4 : 3);
}

bool ReadRow(png_structp png, png_bytep row) {
    // Set again for every row, because a jump into StartDecoding, which has already returned,
    // would be undefined.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_read_row(png, row, nullptr);
    return true;
}

class PngRows final : public RowDecoder {
public:
    explicit PngRows(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    ~PngRows() override { Close(); }
    bool Open() { return Start(); }

private:
    void Close() {
        // The info struct may be missing when its creation failed. Clearing both pointers makes a
        // second Close harmless.
        if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
        png_ = nullptr;
        info_ = nullptr;
    }

    bool Restart() override {
        // The library only reads forwards, so going back to the first row takes new structs and a
        // source at offset 0.
        Close();
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, Quiet);
        if (!png_) return false;
        info_ = png_create_info_struct(png_);
        if (!info_) return false;
        // A member and not a local, since the library keeps its address and reads through it for
        // later rows.
        source_ = {bytes_.data(), bytes_.size(), 0};
        if (!StartDecoding(png_, info_, &source_, &width_, &height_)) return false;
        channels_ = png_get_channels(png_, info_);
        row_.resize(std::size_t(width_) * std::size_t(channels_));
        return true;
    }

    bool NextRow(std::uint32_t* argb) override {
        if (!ReadRow(png_, row_.data())) return false;
        const png_byte* in = row_.data();
        for (int x = 0; x < width_; ++x, in += channels_) {
            // Three-channel pixels become opaque: the bytes 10 20 30 in hex give 0xFF102030.
            const std::uint32_t alpha = channels_ == 4 ? in[3] : 0xFFu;
            argb[x] = alpha << 24 | std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2];
        }
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    Source source_;
    int channels_ = 0;
    std::vector<png_byte> row_;
};

}  // namespace

std::unique_ptr<RowDecoder> OpenPngRows(std::span<const std::uint8_t> bytes) {
    auto rows = std::make_unique<PngRows>(bytes);
    if (!rows->Open()) return nullptr;
    return rows;
}
