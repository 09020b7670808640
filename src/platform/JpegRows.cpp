// Grey and colour JPEG files a row at a time, with the JPEG library.
#include "platform/RowDecoder.h"

// The JPEG library's header needs the standard types declared first.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <csetjmp>

namespace {

// The library reports a fatal error by calling error_exit, which must not return: it jumps back
// to the call that met it. Warnings (a file that ends early is finished as grey) are not shown.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void Quiet(j_common_ptr) {}

// No C++ object lives in these two between the jump's setting and a jump back.
bool StartDecoding(jpeg_decompress_struct* info, ErrorJump* error, bool* created,
                   const std::uint8_t* bytes, unsigned long size) {
    info->err = jpeg_std_error(&error->manager);
    error->manager.error_exit = JumpBack;
    error->manager.output_message = Quiet;
    if (setjmp(error->jump) != 0) return false;
    jpeg_create_decompress(info);
    *created = true;
    jpeg_mem_src(info, bytes, size);
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
    if (info->num_components != 1 && info->num_components != 3) return false;
    info->out_color_space = JCS_RGB;
    info->quantize_colors = FALSE;
    if (!jpeg_start_decompress(info)) return false;
    return info->output_components == 3;
}

bool ReadRow(jpeg_decompress_struct* info, ErrorJump* error, JSAMPLE* row) {
    if (setjmp(error->jump) != 0) return false;
    JSAMPROW rows[1] = {row};
    return jpeg_read_scanlines(info, rows, 1) == 1;
}

class JpegRows final : public RowDecoder {
public:
    explicit JpegRows(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    ~JpegRows() override { Close(); }
    bool Open() { return Start(); }

private:
    void Close() {
        if (created_) jpeg_destroy_decompress(&info_);
        created_ = false;
    }

    bool Restart() override {
        Close();
        info_ = {};
        error_ = {};
        if (!StartDecoding(&info_, &error_, &created_, bytes_.data(),
                           static_cast<unsigned long>(bytes_.size())))
            return false;
        width_ = static_cast<int>(info_.output_width);
        height_ = static_cast<int>(info_.output_height);
        row_.resize(std::size_t(width_) * 3);
        return true;
    }

    bool NextRow(std::uint32_t* argb) override {
        if (!ReadRow(&info_, &error_, row_.data())) return false;
        const JSAMPLE* in = row_.data();
        for (int x = 0; x < width_; ++x, in += 3)
            argb[x] = 0xFF000000u | std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2];
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    jpeg_decompress_struct info_{};
    ErrorJump error_{};
    bool created_ = false;
    std::vector<JSAMPLE> row_;
};

}  // namespace

std::unique_ptr<RowDecoder> OpenJpegRows(std::span<const std::uint8_t> bytes) {
    auto rows = std::make_unique<JpegRows>(bytes);
    if (!rows->Open()) return nullptr;
    return rows;
}
