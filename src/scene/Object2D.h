#pragma once
// A picture placed in the 800 x 600 view: backgrounds, foreground pieces, labels, buttons, the
// cursor pictures and the pictures of boxes and puzzles. It loads its picture file (PNG, JPEG or
// TGA, from the archives or a loose file) into tiles, draws them with its position, rotation,
// scale, tint and opacity, can scroll endlessly in one of four directions (cloud and fog layers)
// and can tell whether a point hits a non-transparent pixel. Animations, hidden items and
// hotspots derive from it.
//
// Code that shows a picture creates one, calls SetName with a content path and sets `enabled`
// and `shown` (and `useAlpha` where it needs pixel hits) itself.
#include <cstdint>
#include <memory>

#include "files/FileBuffer.h"
#include "scene/PictureCache.h"
#include "scene/SceneObject.h"
#include "scene/TileSet.h"

enum ScrollDirection : std::int16_t {
    kScrollNone = 0,
    kScrollLeft = 1,
    kScrollRight = 2,
    kScrollUp = 3,
    kScrollDown = 4,
};

enum ScalingFilter : std::int16_t {
    kFilterNone = 0,
    kFilterPoint = 1,
    kFilterBilinear = 2,
};

// The pixel format of the picture file, as far as pixel hits care.
enum class PictureFormat : std::uint8_t { Unknown, Argb32, Other };

class Object2D : public SceneObject {
public:
    // 20 units of scroll speed are one pixel per second.
    static constexpr float kScrollPixelsPerUnit = 0.05f;

    Object2D();
    ~Object2D() override;

    // Stores the name and loads the picture it names; true when at least one tile exists.
    bool SetName(WStringView text) override;
    void Draw() override;
    // The fade step, then the scroll step.
    void Update(float elapsed) override;
    bool HitTestPixels(std::int16_t x, std::int16_t y, bool alphaTest,
                       bool requireVisible) override;
    // The scroll origin becomes the current position.
    void SyncScrollOrigin() override { scrollPosition = position; }
    void CopyFrom(const SceneObject& other) override;
    // The common record, then the 'SPRT' chunk.
    void Save(RecordVisitor& out) override;
    void Load(RecordVisitor& in) override;
    // The device's textures do not survive a device reset: the picture is released before it
    // and made again from its file after it.
    void ReleaseDeviceObjects() override;
    void RestoreDeviceObjects() override;

    // Added operations, in this order.
    // Reads the picture and makes its tiles; true when at least one tile exists.
    virtual bool LoadImage(WStringView path);
    // Size and format of the picture file: sets imageWidth, imageHeight, imageFormat and, for a
    // size that is not a multiple of 256 or a 32-bit ARGB source, useAlpha (never clears it).
    // Nothing changes when the file cannot be read.
    virtual void ReadImageInfo(WStringView path);
    // Lets go of the tiles (the picture goes with its last holder).
    virtual void ReleaseImage();

    // The picture as tiles for one file, untinted, shared with every other object that shows it
    // (sets `tileSize` as the picture's tiles have it); none when the file cannot be read or no
    // tile could be made. Animations load each frame with it.
    SharedPicture LoadTileSet(WStringView path);

    // Fields, in order (after those of SceneObject).
    // The picture drawn now: this object's own picture, or an animation's current frame.
    const TileSet* tiles = nullptr;
    std::int16_t scrollDirection = kScrollNone;
    float scrollSpeed = 1000.0f;
    float scrollRemainder = 0.0f;
    std::int16_t scalingFilter = kFilterPoint;
    Vec3 scrollPosition;  // where a scrolling picture is drawn
    std::int16_t reservedSprite = 0;
    std::int16_t tileSize = 32;
    // Not part of the record: the opacity the picture's pixels are loaded with (set before the
    // name), for a picture always drawn at one partial opacity, which then draws as a plain blend.
    std::uint8_t bakedOpacity = 255;
    PictureFormat imageFormat = PictureFormat::Unknown;

protected:
    // The 'SPRT' chunk: scrolling, scaling filter and the rotation, which the 2D kinds carry
    // here instead of in the common record.
    bool VisitSpriteChunk(RecordVisitor& v);

    void ApplyImageInfo(const ImageInfo& info);

private:
    // The diffuse colour as the bytes a draw multiplies the picture by.
    Color Tint() const;
    // The tint the drawn tiles carry in their pixels.
    Color TilesTint() const;
    // Draws with the untinted picture from now on: the tint is no longer the one it loaded with.
    void UntintPicture();
    void Scroll(float elapsed);

    // What LoadImage loaded; `tiles` points at it. Its pixels carry the tint the object had when
    // it loaded (a fog layer's constant colour costs nothing to draw then) until another tint
    // is drawn.
    SharedPicture picture_;
    Color pictureTint_ = kUntinted;
    bool reloadAfterReset_ = false;
};
