#pragma once
// A picture file decoded a row at a time as its rows are read, by the format's own library: only
// the library's working rows are held, never the whole picture beside the textures it goes to.
// Each format gives the same pixels as the image codec for the files it takes.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class RowDecoder {
public:
    virtual ~RowDecoder() = default;

    int width() const { return width_; }
    int height() const { return height_; }

    // Rows [first, first + count) as ARGB, `width()` values a row; reading a row above the last
    // one read decodes again from the top. False for rows outside the picture or when the data
    // is damaged.
    bool Read(int first, int count, std::uint32_t* argb);

protected:
    // Decodes from the top row on, setting the size; false when the file cannot be read so.
    bool Start();
    int width_ = 0, height_ = 0;

private:
    // Opens the decoding anew; false when it cannot be.
    virtual bool Restart() = 0;
    // Writes the next row as ARGB; false when the data is damaged.
    virtual bool NextRow(std::uint32_t* argb) = 0;

    bool ready_ = false;
    int next_ = 0;  // the row the decoder gives next
    std::vector<std::uint32_t> skipped_;
};

// Null when the header cannot be read or the file is not a grey or colour JPEG (CMYK, say). The
// bytes must outlive the decoder.
std::unique_ptr<RowDecoder> OpenJpegRows(std::span<const std::uint8_t> bytes);
// Null unless the file is an 8-bit RGB or RGBA PNG, not interlaced and without a transparent
// colour. The bytes must outlive the decoder.
std::unique_ptr<RowDecoder> OpenPngRows(std::span<const std::uint8_t> bytes);
