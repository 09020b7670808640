/*
 * Packs a byte block with zlib in one call and unpacks it in pieces. The Inflater keeps the zlib
 * state between reads, so each Read resumes where the last stopped; once the stream has ended or
 * failed, later reads get only zeros.
 */
#include "platform/Deflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace {

// Fast, and within a tenth of the best size for glyph coverage.
constexpr int kLevel = 4;

}  // namespace

bool DeflateBytes(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out) {
    out.clear();
    // zlib counts input in a 32-bit uInt, so a longer block would be cut by the cast below.
    if (bytes.size() > UINT_MAX) return false;
    z_stream stream{};
    if (deflateInit(&stream, kLevel) != Z_OK) return false;
    // Room for the worst case lets a single Z_FINISH call complete; the vector is then cut to the
    // bytes produced.
    out.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (!done) out.clear();
    out.shrink_to_fit();
    return done;
}

struct Inflater::Stream {
    z_stream z{};
    bool open = false;
    bool ended = false;
};

Inflater::Inflater(std::span<const std::uint8_t> deflated) : stream_(std::make_unique<Stream>()) {
    // Leaves open false, so a non-empty Read fails and the destructor skips inflateEnd.
    if (deflated.size() > UINT_MAX) return;
    stream_->z.next_in = const_cast<Bytef*>(deflated.data());
    stream_->z.avail_in = static_cast<uInt>(deflated.size());
    stream_->open = inflateInit(&stream_->z) == Z_OK;
}

Inflater::~Inflater() {
    if (stream_->open) inflateEnd(&stream_->z);
}

bool Inflater::Read(std::span<std::uint8_t> out) {
    std::size_t done = 0;
    while (done < out.size() && stream_->open && !stream_->ended) {
        const std::size_t piece = std::min<std::size_t>(out.size() - done, UINT_MAX);
        stream_->z.next_out = out.data() + done;
        stream_->z.avail_out = static_cast<uInt>(piece);
        const int result = inflate(&stream_->z, Z_NO_FLUSH);
        // avail_out is the space left unfilled: a piece of 100 with 30 left adds 70. Counting
        // before the result check keeps bytes delivered together with the stream's end.
        done += piece - stream_->z.avail_out;
        if (result != Z_OK) stream_->ended = true;  // the end, damage, or no input left
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.end(), 0);
    return done == out.size();
}
