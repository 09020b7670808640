#pragma once
// The device's retained layers: the draws and state changes between BeginLayer and EndLayer are
// kept instead of drawn, and at the end either drawn in order or, when they and everything
// drawn under them are as the last time, their final pixels are put back from a copy. A layer
// begun with a content value can also be put back before its calls are made at all (ReuseLayer).
// Each slot keeps one copy; a slot unused for a while gives its memory back.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/FrameLog.h"
#include "platform/TriangleFill.h"

struct LayerCommand {
    enum class Kind : std::uint8_t { Triangles, Fill, Viewport, Clip };
    Kind kind = Kind::Triangles;
    BlendMode blend = BlendMode::Alpha;
    ScaleFilter filter = ScaleFilter::Point;
    TextureId texture = kNoTexture;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // no indices: 0
    IntRect rect;                                                          // fill, viewport, clip
    bool hasClip = false;
    Color color;
    DrawRecord record;  // for the draws
};

class RetainedLayers {
public:
    static constexpr int kSlots = 8;
    static constexpr int kMostBoxes = 64;
    static constexpr int kMostPixels = 160000;
    static constexpr int kIdleFrames = 120;  // presented frames before an unused copy is freed

    // Starts keeping a layer's calls for `slot`, drawing from `area`; `content` is the caller's
    // value for what the calls will be (0: none).
    void Start(int slot, const DrawArea& area, std::uint64_t content);
    bool Recording() const { return recording_; }
    int Slot() const { return slot_; }
    void Stop() { recording_ = false; }
    // The calls from FirstUndrawn on are kept but not drawn yet; the ones before it were drawn
    // (the window's textures changed while the layer was kept, which spoils it for this frame),
    // leaving the device drawing from DrawnArea.
    std::size_t FirstUndrawn() const { return drawnUpTo_; }
    const DrawArea& DrawnArea() const { return drawnArea_; }
    void MarkDrawn(const DrawArea& area) {
        drawnUpTo_ = commands_.size();
        drawnArea_ = area;
    }
    void Spoil() { spoiled_ = true; }
    bool Spoiled() const { return spoiled_; }

    void AddTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount, BlendMode blend, ScaleFilter filter,
                      const DrawRecord& record);
    void AddFill(const IntRect& rect, Color color, BlendMode blend, const DrawRecord& record);
    void AddViewport(const IntRect& rect);
    void AddClip(const std::optional<IntRect>& rect);

    const std::vector<LayerCommand>& Commands() const { return commands_; }
    const Vertex* Vertices(const LayerCommand& command) const {
        return vertices_.data() + command.firstVertex;
    }
    const int* Indices(const LayerCommand& command) const {
        return command.indexCount > 0 ? indices_.data() + command.firstIndex : nullptr;
    }

    // The layer's key: its calls, what the log holds under its pixels within `window`, and
    // `conditions`; none when it cannot be kept (too many boxes or pixels, a draw or a draw
    // under it that never matches).
    std::optional<std::uint64_t> Key(const FrameLog& log, const IntRect& window,
                                     std::uint64_t conditions);
    bool Matches(std::uint64_t key) const;
    // Puts the slot's copy back into `target`, or keeps the layer's pixels from it under `key`,
    // with what ReuseLayer checks: the layer's content, the area it began and ended in, the
    // conditions and the generations of the textures it drew from.
    void Restore(const PixelTarget& target) const;
    using Generations = std::function<std::optional<std::uint64_t>(TextureId)>;
    void Save(std::uint64_t key, const PixelTarget& target, const DrawArea& endArea,
              std::uint64_t conditions, const Generations& generationOf);
    // After the copy was put back for the layer just kept, which ended in `endArea`: the layer's
    // content and the area it began and ended in now name it (a layer without draws may begin
    // and so end in another area than when it was kept).
    void Renamed(const DrawArea& endArea);

    // Whether `slot`'s copy may be put back for a layer of `content` (not 0) beginning in
    // `area`: it was kept under that content, area and `conditions`, its textures have the
    // generations they had, and the log holds the same draws under its pixels.
    bool CanReuse(int slot, std::uint64_t content, const DrawArea& area, std::uint64_t conditions,
                  const FrameLog& log, const Generations& generationOf) const;
    // Puts the copy back into `target` and its draws into `log`; the area it ended in.
    const DrawArea& Reuse(int slot, const PixelTarget& target, FrameLog& log);
    void Drop();
    // Makes room in the slot for the pixels found by Key, so that keeping them in a later frame
    // allocates nothing.
    void MakeRoom();
    // A frame was presented: copies unused for kIdleFrames are freed.
    void AgeSlots();

private:
    struct UsedTexture {
        TextureId texture;
        std::uint64_t generation;
    };
    struct Saved {
        bool valid = false;
        std::uint64_t key = 0;
        std::vector<IntRect> boxes;
        std::vector<std::uint32_t> pixels;
        int idleFrames = 0;
        // What putting it back before the calls are made checks, and the draws it logs then.
        std::uint64_t content = 0, under = 0, conditions = 0;
        DrawArea startArea, endArea;
        std::vector<UsedTexture> textures;
        std::vector<DrawRecord> records;
    };
    static void CopyBack(const Saved& saved, const PixelTarget& target);
    Saved& Current() { return saved_[static_cast<std::size_t>(slot_)]; }
    const Saved& Current() const { return saved_[static_cast<std::size_t>(slot_)]; }

    bool recording_ = false;
    int slot_ = 0;
    std::uint64_t content_ = 0;
    DrawArea startArea_;
    std::uint64_t under_ = 0;  // the log's draws under the layer's pixels, found by Key
    bool spoiled_ = false;
    std::size_t drawnUpTo_ = 0;
    DrawArea drawnArea_;
    std::vector<LayerCommand> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<IntRect> boxes_;  // the layer's window pixels, found by Key
    Saved saved_[kSlots];
};
