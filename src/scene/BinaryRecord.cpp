/*
 * Reads and writes records made of a 16-bit field count followed by bare values; a chunk has a
 * 32-bit tag in front. Reader and writer take the same calls, so one visiting function can load
 * and save. The reader counts `remaining_` down before each field, while the writer counts
 * `written_` up and fills in the count at the end. Only the order of the calls ties a value to its
 * field.
 */
#include "scene/BinaryRecord.h"

void RecordReader::BeginCommonRecord() {
    std::uint16_t count = 0;
    in_.ReadU16(count);
    remaining_ = count;
}

bool RecordReader::BeginChunk(KindTag tag) {
    const std::size_t start = in_.Tell();
    std::uint32_t stored = 0;
    if (!in_.ReadU32(stored) || stored != tag) {
        // Back to where the tag began, so that the same bytes can be tried as something else. With
        // no fields remaining, later Field calls leave their values alone.
        in_.Seek(start);
        remaining_ = 0;
        return false;
    }
    std::uint16_t count = 0;
    in_.ReadU16(count);
    // A chunk's first field is read whatever its count says.
    remaining_ = count > 0 ? count : 1;
    return true;
}

// Each field passes through here before the stream is touched. A record with fewer fields than the
// caller asks for therefore leaves the rest at the values they had.
bool RecordReader::Take() {
    if (remaining_ == 0) return false;
    --remaining_;
    return true;
}

void RecordReader::Field(const char*, std::int16_t& value) {
    if (Take()) in_.ReadI16(value);
}

void RecordReader::Field(const char*, std::int32_t& value) {
    if (Take()) in_.ReadI32(value);
}

void RecordReader::Field(const char*, std::uint32_t& value) {
    if (Take()) in_.ReadU32(value);
}

void RecordReader::Field(const char*, float& value) {
    if (Take()) in_.ReadF32(value);
}

void RecordReader::Field(const char*, bool& value) {
    // A bool is stored in 32 bits, and any value but 0 is true.
    std::uint32_t raw = 0;
    if (Take() && in_.ReadU32(raw)) value = raw != 0;
}

void RecordReader::Field(const char*, ObjectEntryList& list) {
    std::int16_t count = 0;
    if (Take() && in_.ReadI16(count)) ReadEntries(in_, count, list);
}

// The whole list uses up one field, whatever its length. Points are added to those already in the
// list, and a count of 0 or less adds none.
void RecordReader::Field(const char*, PolygonPoints& points) {
    std::int16_t count = 0;
    if (!Take() || !in_.ReadI16(count)) return;
    for (std::int16_t i = 0; i < count; ++i) {
        PolygonPoint point;
        // A point needs all its eight bytes; the list stops where the data ends.
        if (!in_.ReadI32(point.x)) return;
        if (!in_.ReadI32(point.y)) return;
        points.push_back(point);
    }
}

bool RecordReader::TextField(const char*, std::size_t units, WString& value) {
    return Take() && in_.ReadText(units, value);
}

void RecordWriter::BeginCommonRecord() {
    // Only one position is kept, so a block must be ended before the next one begins.
    countPosition_ = out_.Tell();
    written_ = 0;
    out_.WriteU16(0);
}

bool RecordWriter::BeginChunk(KindTag tag) {
    out_.WriteU32(tag);
    BeginCommonRecord();
    return true;
}

void RecordWriter::EndBlock() {
    // Replaces the 0 written at the start of the block, once the number of fields is known.
    out_.PatchU16(countPosition_, written_);
}

void RecordWriter::Field(const char*, std::int16_t& value) {
    out_.WriteI16(value);
    ++written_;
}

void RecordWriter::Field(const char*, std::int32_t& value) {
    out_.WriteI32(value);
    ++written_;
}

void RecordWriter::Field(const char*, std::uint32_t& value) {
    out_.WriteU32(value);
    ++written_;
}

void RecordWriter::Field(const char*, float& value) {
    out_.WriteF32(value);
    ++written_;
}

void RecordWriter::Field(const char*, bool& value) {
    out_.WriteU32(value ? 1 : 0);
    ++written_;
}

void RecordWriter::Field(const char*, ObjectEntryList& list) {
    WriteEntries(out_, list);
    ++written_;
}

void RecordWriter::Field(const char*, PolygonPoints& points) {
    // The capped count is both stored and used for the loop, so the reader finds exactly as many
    // points as it is told.
    const std::size_t count = points.size() < kMaxStoredCount ? points.size() : kMaxStoredCount;
    out_.WriteI16(std::int16_t(count));
    for (std::size_t i = 0; i < count; ++i) {
        out_.WriteI32(points[i].x);
        out_.WriteI32(points[i].y);
    }
    ++written_;
}

bool RecordWriter::TextField(const char*, std::size_t units, WString& value) {
    out_.WriteText(units, value);
    ++written_;
    // False because no text was read into `value`; the reader returns true when it has done so.
    return false;
}
