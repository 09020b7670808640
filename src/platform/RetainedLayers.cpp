/*
 * Keeps the finished pixels of a layer in a slot, so that a repeated layer can be copied back
 * instead of drawn. Start and the Add methods record a layer's commands; Key then reduces them,
 * and what lies under them, to one number and works out the boxes they cover. Matches compares
 * that number with the slot's, after which Restore copies the old pixels or Save takes new ones.
 * Save relies on the boxes and the under value left by Key, so Key must have succeeded for the
 * same commands. CanReuse and Reuse take a shorter way by content value, with no commands
 * recorded.
 */
#include "platform/RetainedLayers.h"

#include <algorithm>
#include <cstring>

namespace {

bool SameArea(const DrawArea& a, const DrawArea& b) {
    return a.viewport == b.viewport && a.clip == b.clip;
}

// Shared edges count as inside, so a box contains itself.
bool Contains(const IntRect& outer, const IntRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

void RetainedLayers::Start(int slot, const DrawArea& area, std::uint64_t content) {
    recording_ = true;
    // A slot number out of range is moved to the nearest slot here, whereas CanReuse refuses it.
    slot_ = std::clamp(slot, 0, kSlots - 1);
    content_ = content;
    startArea_ = area;
    spoiled_ = false;
    drawnUpTo_ = 0;
    drawnArea_ = area;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    // Being drawn counts as use, even if nothing is saved afterwards, so AgeSlots starts counting
    // anew.
    Current().idleFrames = 0;
}

void RetainedLayers::AddTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                  const int* indices, int indexCount, BlendMode blend,
                                  ScaleFilter filter, const DrawRecord& record) {
    LayerCommand command;
    command.kind = LayerCommand::Kind::Triangles;
    command.texture = texture;
    command.blend = blend;
    command.filter = filter;
    // All commands share one vertex array, and positions stay right when it grows, as pointers
    // would not. Indices are stored as given, counted from the command's own first vertex: after a
    // command with 4 vertices, the next has firstVertex 4 and its index 0 means vertex 4.
    command.firstVertex = static_cast<int>(vertices_.size());
    command.vertexCount = vertexCount;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (indices && indexCount > 0) {
        command.firstIndex = static_cast<int>(indices_.size());
        command.indexCount = indexCount;
        indices_.insert(indices_.end(), indices, indices + indexCount);
    }
    command.record = record;
    commands_.push_back(command);
}

void RetainedLayers::AddFill(const IntRect& rect, Color color, BlendMode blend,
                             const DrawRecord& record) {
    LayerCommand command;
    command.kind = LayerCommand::Kind::Fill;
    command.rect = rect;
    command.color = color;
    command.blend = blend;
    command.record = record;
    commands_.push_back(command);
}

void RetainedLayers::AddViewport(const IntRect& rect) {
    LayerCommand command;
    command.kind = LayerCommand::Kind::Viewport;
    command.rect = rect;
    commands_.push_back(command);
}

void RetainedLayers::AddClip(const std::optional<IntRect>& rect) {
    LayerCommand command;
    command.kind = LayerCommand::Kind::Clip;
    command.hasClip = rect.has_value();
    if (rect) command.rect = *rect;
    commands_.push_back(command);
}

// Gives nothing when the layer cannot be kept: a draw is marked unique, the boxes are too many or
// too large, or the log cannot hash what is under them. After such a result boxes_ may be
// incomplete.
std::optional<std::uint64_t> RetainedLayers::Key(const FrameLog& log, const IntRect& window,
                                                 std::uint64_t conditions) {
    DrawHash hash;
    hash.Add(conditions);
    boxes_.clear();
    long pixels = 0;
    for (const LayerCommand& command : commands_) {
        hash.Add(static_cast<std::uint64_t>(command.kind));
        if (command.kind == LayerCommand::Kind::Viewport ||
            command.kind == LayerCommand::Kind::Clip) {
            const IntRect& r = command.rect;
            hash.Add(std::uint64_t(command.hasClip) << 63 |
                     std::uint64_t(std::uint32_t(r.x)) << 32 | std::uint32_t(r.y));
            // Going through 32 unsigned bits keeps a negative height from spreading its sign over
            // the width's half.
            hash.Add(std::uint64_t(std::uint32_t(r.w)) << 32 | std::uint32_t(r.h));
            continue;
        }
        if (command.record.unique) return std::nullopt;
        // Hashed before the box is looked at, so even a draw wholly outside the window changes the
        // key.
        hash.Add(command.record.hash);
        const IntRect box = Intersection(command.record.box, window);
        if (box.w <= 0 || box.h <= 0) continue;
        // A box inside an earlier one adds no pixels. A larger box that follows a smaller one is
        // still added, so overlapping pixels can be counted and copied twice.
        if (std::any_of(boxes_.begin(), boxes_.end(),
                        [&](const IntRect& kept) { return Contains(kept, box); }))
            continue;
        pixels += long(box.w) * box.h;
        if (int(boxes_.size()) == kMostBoxes || pixels > kMostPixels) return std::nullopt;
        boxes_.push_back(box);
    }
    DrawHash under;
    // Pixels blended over a different background would be wrong to put back, so what lies under
    // the boxes is part of the key. It is also kept apart in under_, for CanReuse to compare
    // without any commands.
    if (!log.HashUnder(boxes_.data(), static_cast<int>(boxes_.size()), under)) return std::nullopt;
    under_ = under.Value();
    hash.Add(under_);
    return hash.Value();
}

bool RetainedLayers::Matches(std::uint64_t key) const {
    const Saved& saved = Current();
    return saved.valid && saved.key == key;
}

void RetainedLayers::Restore(const PixelTarget& target) const {
    CopyBack(Current(), target);
}

// The saved pixels lie box after box without gaps, in the order Save wrote them, while the target
// steps by its pitch in pixels. With a pitch of 800, a box at (10, 2) starts at index 1610.
void RetainedLayers::CopyBack(const Saved& saved, const PixelTarget& target) {
    const std::uint32_t* from = saved.pixels.data();
    for (const IntRect& box : saved.boxes)
        for (int y = box.y; y < box.y + box.h; ++y, from += box.w)
            std::memcpy(target.pixels + std::size_t(y) * std::size_t(target.pitch) + box.x, from,
                        sizeof(std::uint32_t) * std::size_t(box.w));
}

void RetainedLayers::Save(std::uint64_t key, const PixelTarget& target, const DrawArea& endArea,
                          std::uint64_t conditions, const Generations& generationOf) {
    Saved& saved = Current();
    std::size_t total = 0;
    for (const IntRect& box : boxes_) total += std::size_t(box.w) * std::size_t(box.h);
    saved.boxes.assign(boxes_.begin(), boxes_.end());
    saved.pixels.resize(total);
    std::uint32_t* to = saved.pixels.data();
    for (const IntRect& box : saved.boxes)
        for (int y = box.y; y < box.y + box.h; ++y, to += box.w)
            std::memcpy(to, target.pixels + std::size_t(y) * std::size_t(target.pitch) + box.x,
                        sizeof(std::uint32_t) * std::size_t(box.w));
    saved.key = key;
    saved.valid = true;
    saved.under = under_;
    saved.conditions = conditions;
    saved.textures.clear();
    saved.records.clear();
    for (const LayerCommand& command : commands_) {
        if (command.kind != LayerCommand::Kind::Triangles &&
            command.kind != LayerCommand::Kind::Fill)
            continue;
        // Draws outside the window are kept too, because Reuse must log the same draws as a real
        // drawing would.
        saved.records.push_back(command.record);
        if (command.kind != LayerCommand::Kind::Triangles || command.texture == kNoTexture ||
            std::any_of(saved.textures.begin(), saved.textures.end(),
                        [&](const UsedTexture& used) { return used.texture == command.texture; }))
            continue;
        const std::optional<std::uint64_t> generation = generationOf(command.texture);
        // A draw from a texture that is gone: only the calls themselves can tell it again.
        if (!generation) content_ = 0;
        // Each texture is listed once with its generation, which shows CanReuse later whether it
        // has changed. The 0 for a missing texture is never compared, because the content value is
        // then 0 as well and CanReuse refuses that.
        saved.textures.push_back({command.texture, generation.value_or(0)});
    }
    // Must follow the loop, which may have set content_ to 0.
    Renamed(endArea);
}

// Changes only the content value and the two areas; pixels, boxes and key stay, so it suits a
// layer whose key still matches under a new content value.
void RetainedLayers::Renamed(const DrawArea& endArea) {
    Saved& saved = Current();
    saved.content = content_;
    saved.startArea = startArea_;
    saved.endArea = endArea;
}

bool RetainedLayers::CanReuse(int slot, std::uint64_t content, const DrawArea& area,
                              std::uint64_t conditions, const FrameLog& log,
                              const Generations& generationOf) const {
    if (slot < 0 || slot >= kSlots || content == 0) return false;
    const Saved& saved = saved_[static_cast<std::size_t>(slot)];
    if (!saved.valid || saved.content != content || saved.conditions != conditions ||
        !SameArea(saved.startArea, area))
        return false;
    // A texture that is gone yields no generation, which never equals a stored one.
    for (const UsedTexture& used : saved.textures)
        if (generationOf(used.texture) != std::optional<std::uint64_t>(used.generation))
            return false;
    DrawHash under;
    return log.HashUnder(saved.boxes.data(), static_cast<int>(saved.boxes.size()), under) &&
           under.Value() == saved.under;
}

// Call only after CanReuse has agreed for this slot: the clamp merely keeps the index in range,
// and nothing here checks that the pixels are still right. The result refers into the slot and
// changes with its next Save or Renamed.
const DrawArea& RetainedLayers::Reuse(int slot, const PixelTarget& target, FrameLog& log) {
    Saved& saved = saved_[static_cast<std::size_t>(std::clamp(slot, 0, kSlots - 1))];
    CopyBack(saved, target);
    // The layer's draws enter the log although none is made, so that later layers see them as
    // lying underneath.
    for (const DrawRecord& record : saved.records) log.Add(record);
    saved.idleFrames = 0;
    return saved.endArea;
}

// Only the mark goes; the buffers stay for the next Save, until AgeSlots frees them.
void RetainedLayers::Drop() {
    Current().valid = false;
}

// Reserves what Save will need for the boxes of the last Key. One record and one texture per
// command is the upper bound, so Save's lists need not grow.
void RetainedLayers::MakeRoom() {
    Saved& saved = Current();
    std::size_t total = 0;
    for (const IntRect& box : boxes_) total += std::size_t(box.w) * std::size_t(box.h);
    saved.boxes.reserve(boxes_.size());
    saved.pixels.reserve(total);
    saved.records.reserve(commands_.size());
    saved.textures.reserve(commands_.size());
}

void RetainedLayers::AgeSlots() {
    for (Saved& saved : saved_) {
        // Capacity and not size is tested, so dropped slots that still hold memory age as well.
        if (saved.pixels.capacity() == 0 && saved.boxes.capacity() == 0) continue;
        if (++saved.idleFrames < kIdleFrames) continue;
        // Assigning a fresh Saved gives the buffers' memory back, which clear() would keep. It
        // happens on the kIdleFrames-th call in a row without a Start or Reuse of the slot.
        saved = Saved{};
    }
}
