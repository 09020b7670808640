/*
 * Turns one picture file into tiles and keeps what drawing, scrolling and hit testing need to
 * agree on. Loading fills the owning picture_ and points the raw `tiles` at it, and records the
 * tint the pixels were made with. Draw compares that tint with the current one to decide what is
 * left to multiply in. Update advances scrollPosition, which Draw uses as its origin while
 * scrolling, whereas hit tests stay on `position`. A picture must be loaded before drawing or
 * hitting can succeed; without tiles both give up quietly.
 */
#include "scene/Object2D.h"

#include <cmath>

#include "platform/ImageDecode.h"
#include "platform/Singletons.h"
#include "platform/Trace.h"
#include "platform/ViewSize.h"
#include "scene/PictureFile.h"
#include "scene/SceneObjectFactory.h"
#include "scene/ScrollWrap.h"
#include "scene/SpriteTransform.h"

namespace {

const SceneKindRegistration<Object2D> kRegistration(kTagObject2D);

// Sides that are multiples of this need no alpha to be clickable over their whole rectangle.
constexpr int kOpaqueSideMultiple = 256;

std::uint8_t ColourByte(float unit) {
    // Multiplied by 255 and truncated; out-of-range material values are held to a byte.
    const float value = unit * 255.0f;
    // The negated test also catches NaN, which would otherwise reach the cast to a byte. An input
    // of 0.5 gives 127.5 and so 127.
    if (!(value > 0.0f)) return 0;
    return value >= 255.0f ? 255 : std::uint8_t(value);
}

std::uint8_t OpacityByte(std::int16_t opacity) {
    return opacity <= 0 ? 0 : opacity >= 255 ? 255 : std::uint8_t(opacity);
}

// Pictures whose opaque rectangle is smaller are blended whole: the extra copies would cost
// more than the blending they save.
constexpr int kMinOpaqueCoreArea = 4096;

// Two quads of two triangles each. A single quad uses only the first six indices; a scrolling
// picture and its wrapped copy use all twelve.
constexpr int kQuadIndices[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};

// A texel edge inside a texture of `size` texels as a texture coordinate. A quarter texel on, so
// that the software renderer, which turns the coordinate back into a texel by truncating it, does
// not land one texel short when the division rounds down.
float TexelEdge(float texel, float size) {
    // The outer edges 0 and `size` stay exact, so a whole tile still spans 0 to 1. For texel 64 of
    // 256 the result is 64.25 / 256, which truncates back to 64.
    return texel > 0.0f && texel < size ? (texel + 0.25f) / size : texel / size;
}

// The four corners of a part of a tile's picture (in its pixels), through the transform, as one
// quad.
void AddPartQuad(const SpriteTransform& transform, const Tile& tile, const IntRect& part,
                 Color colour, Vertex* out) {
    const float left = float(part.x), top = float(part.y);
    const float right = float(part.x + part.w), bottom = float(part.y + part.h);
    const float w = float(tile.width), h = float(tile.height);
    // Clockwise from the top left, the order kQuadIndices relies on; `out` must have room for four
    // vertices.
    const float corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 at = transform.Apply(corners[i][0], corners[i][1]);
        out[i] =
            Vertex{at.x, at.y, colour, TexelEdge(corners[i][0], w), TexelEdge(corners[i][1], h)};
    }
}

void AddTileQuad(const SpriteTransform& transform, const Tile& tile, Color colour, Vertex* out) {
    AddPartQuad(transform, tile, {0, 0, tile.width, tile.height}, colour, out);
}

// Moved by whole pixels only: each texel lands on one pixel.
bool WholePixelShift(const SpriteTransform& transform) {
    return transform.xx == 1.0f && transform.yy == 1.0f && transform.yx == 0.0f &&
           transform.xy == 0.0f && transform.dx == std::floor(transform.dx) &&
           transform.dy == std::floor(transform.dy);
}

// A one-tile picture as its opaque rectangle copied without blending and the four bands around
// it blended, which shows the same pixels as blending it whole.
void DrawAroundOpaqueCore(const SpriteTransform& transform, const Tile& tile, const IntRect& core,
                          Color colour, ScaleFilter filter) {
    const int right = core.x + core.w, bottom = core.y + core.h;
    // The bands do not overlap, so no pixel is blended twice. For a 256 x 256 tile with core {10,
    // 20, 200, 200} they are 256 x 20 above, 256 x 36 below, 10 x 200 on the left and 46 x 200 on
    // the right.
    const IntRect parts[5] = {core,
                              {0, 0, tile.width, core.y},
                              {0, bottom, tile.width, tile.height - bottom},
                              {0, core.y, core.x, core.h},
                              {right, core.y, tile.width - right, core.h}};
    for (const IntRect& part : parts) {
        // A core that touches an edge of the tile leaves an empty band there.
        if (part.w <= 0 || part.h <= 0) continue;
        Vertex quad[4];
        AddPartQuad(transform, tile, part, colour, quad);
        // The address comparison picks out the first entry, the core, so the core must stay first
        // in `parts`.
        g_renderDevice->DrawTriangles(tile.texture, quad, 4, kQuadIndices, 6,
                                      &part == parts ? BlendMode::None : BlendMode::Alpha, filter);
    }
}

}  // namespace

Object2D::Object2D() {
    kind = kTagObject2D;
    groups = kGroupPosition | kGroupMaterial | kGroupEventHandling;
    power = 0.0f;
}

Object2D::~Object2D() {
    // Inside a destructor the virtual call runs this class's version, so a derived class has to
    // let go of its own pictures itself.
    ReleaseImage();
}

bool Object2D::SetName(WStringView text) {
    SceneObject::SetName(text);
    ReleaseImage();
    // Loads from the stored name, not from `text`, because RestoreDeviceObjects later reloads from
    // the same field. If loading fails, the object keeps the new name but has no tiles.
    return LoadImage(name.view());
}

void Object2D::ReleaseImage() {
    // Cleared before the picture is let go, so `tiles` does not point at a freed set. Size, format
    // and tileSize keep their last values.
    tiles = nullptr;
    picture_.reset();
    pictureTint_ = kUntinted;
}

void Object2D::ApplyImageInfo(const ImageInfo& info) {
    imageWidth = std::int16_t(info.width);
    imageHeight = std::int16_t(info.height);
    imageFormat = info.alpha32 ? PictureFormat::Argb32 : PictureFormat::Other;
    // An 800 x 600 picture sets useAlpha, since 800 leaves 32 over; a 512 x 256 one without alpha
    // leaves the flag as it was.
    if (info.width % kOpaqueSideMultiple != 0 || info.height % kOpaqueSideMultiple != 0)
        useAlpha = true;
    if (!useAlpha && info.alpha32) useAlpha = true;
}

void Object2D::ReadImageInfo(WStringView path) {
    const FileBuffer bytes = ReadPictureFile(path);
    if (const std::optional<ImageInfo> info = ReadImageHeader(bytes.bytes(), path))
        ApplyImageInfo(*info);
}

bool Object2D::LoadImage(WStringView path) {
    // Taken once, so that the tint asked for and the tint recorded in pictureTint_ are the same.
    const Color tint = Tint();
    AcquiredPicture acquired = AcquirePicture(path, tint);
    if (acquired.info) ApplyImageInfo(*acquired.info);
    picture_ = std::move(acquired.picture);
    pictureTint_ = tint;
    if (picture_) tileSize = std::int16_t(picture_->tileSize());
    tiles = picture_.get();
    return tiles != nullptr;
}

SharedPicture Object2D::LoadTileSet(WStringView path) {
    // Leaves picture_ and `tiles` alone: the caller must hold the result for as long as `tiles`
    // points into it.
    SharedPicture picture = AcquirePicture(path).picture;
    if (picture) tileSize = std::int16_t(picture->tileSize());
    return picture;
}

Color Object2D::Tint() const {
    // The alpha is the baked opacity, not the object's `opacity`, which Draw multiplies in
    // separately. A fade therefore does not count as a change of tint.
    return {ColourByte(diffuse.r), ColourByte(diffuse.g), ColourByte(diffuse.b), bakedOpacity};
}

Color Object2D::TilesTint() const {
    // Tiles that are not this object's own picture, such as an animation frame from LoadTileSet,
    // count as untinted.
    return picture_ && tiles == picture_.get() ? pictureTint_ : kUntinted;
}

void Object2D::UntintPicture() {
    SharedPicture untinted = AcquirePicture(name.view()).picture;
    // On failure the old picture stays in use, and the next Draw tries again because the tints
    // still differ.
    if (!untinted) return;
    picture_ = std::move(untinted);
    pictureTint_ = kUntinted;
    tiles = picture_.get();
}

void Object2D::Draw() {
    if (!IsVisible() || !tiles || tiles->count() == 0 || !g_renderDevice) return;
    const ScaleFilter filter =
        scalingFilter == kFilterBilinear ? ScaleFilter::Linear : ScaleFilter::Point;
    const Vec3 base = scrollDirection != kScrollNone ? scrollPosition : position;
    const Color tint = Tint();
    // Pixels made with another tint cannot simply be multiplied by the new one, as both would
    // show. After the switch, further tint changes are applied at draw time without loading again.
    if (TilesTint() != tint && TilesTint() != kUntinted) UntintPicture();
    // A tint the pixels carry already is not applied again.
    const bool tinted = TilesTint() == tint;
    Color colour = tinted ? kUntinted : tint;
    // With opacity 128 and a baked opacity of 128, untinted pixels get 128 * 128 / 255 = 64, while
    // pixels that carry the tint get 128.
    colour.a = std::uint8_t(OpacityByte(opacity) * (tinted ? 255 : tint.a) / 255);
    // The wrapped copy of a scrolling layer fills the gap that the scrolling opens.
    float wrapX = 0, wrapY = 0;
    // The copy sits one picture length behind the movement: an 800 wide layer scrolled left to
    // -300 has its copy at 500, which fills the view up to 800.
    switch (scrollDirection) {
        case kScrollLeft:
            wrapX = float(imageWidth);
            break;
        case kScrollRight:
            wrapX = -float(imageWidth);
            break;
        case kScrollUp:
            wrapY = float(imageHeight);
            break;
        case kScrollDown:
            wrapY = -float(imageHeight);
            break;
        default:
            break;
    }
    // An opaque picture at full opacity covers what lies under it: blending would change nothing.
    const BlendMode blend = tiles->opaque() && colour.a == 255 ? BlendMode::None : BlendMode::Alpha;
    const bool wrapped = scrollDirection >= kScrollLeft && scrollDirection <= kScrollDown;
    const SpriteTransform origin = SpriteTransform::Make(scale, rotationCentre, rotation, base);
    const IntRect& core = tiles->opaqueCore();
    // The core is copied unblended, so the draw must be at full alpha. The core is also measured
    // within a single tile, and any scaling, turning or part-pixel shift could make the seams
    // between the parts visible.
    if (blend == BlendMode::Alpha && colour.a == 255 && !wrapped && tiles->count() == 1 &&
        core.w * core.h >= kMinOpaqueCoreArea && WholePixelShift(origin) &&
        g_renderDevice->CopiesFasterThanBlends()) {
        DrawAroundOpaqueCore(origin, tiles->tile(0), core, colour, filter);
        return;
    }
    const int side = tiles->tileSize();
    for (int i = 0; i < tiles->count(); ++i) {
        const Tile& tile = tiles->tile(i);
        const SpriteTransform placed =
            origin.Moved(float(tile.column * side), float(tile.row * side));
        Vertex quads[8];
        AddTileQuad(placed, tile, colour, quads);
        if (wrapped) AddTileQuad(placed.Moved(wrapX, wrapY), tile, colour, quads + 4);
        g_renderDevice->DrawTriangles(tile.texture, quads, wrapped ? 8 : 4, kQuadIndices,
                                      wrapped ? 12 : 6, blend, filter);
    }
}

void Object2D::Update(float elapsed) {
    SceneObject::Update(elapsed);
    Scroll(elapsed);
}

void Object2D::Scroll(float elapsed) {
    if (scrollDirection == kScrollNone) return;
    // Fractions are carried over between frames. At speed 1000, a frame of 0.016 seconds adds 0.8
    // pixel: the first frame moves nothing, the second reaches 1.6, moves one pixel and keeps 0.6.
    scrollRemainder += elapsed * scrollSpeed * kScrollPixelsPerUnit;
    if (!std::isfinite(scrollRemainder)) {
        // A damaged speed must not move the layer to nowhere.
        scrollRemainder = 0.0f;
        return;
    }
    const float steps = std::trunc(scrollRemainder);
    if (steps <= 0.0f) return;
    const float width = float(imageWidth), height = float(imageHeight);
    switch (scrollDirection) {
        case kScrollLeft:
            // Left and up wrap at minus one picture length, where the picture has just left the
            // view; right and down wrap at the far edge of the view.
            scrollPosition.x = WrapUpFrom(scrollPosition.x - steps, -width, width);
            break;
        case kScrollRight:
            scrollPosition.x = WrapDownFrom(scrollPosition.x + steps, kViewWidth, width);
            break;
        case kScrollUp:
            scrollPosition.y = WrapUpFrom(scrollPosition.y - steps, -height, height);
            break;
        case kScrollDown:
            scrollPosition.y = WrapDownFrom(scrollPosition.y + steps, kViewHeight, height);
            break;
        default:
            break;
    }
    scrollRemainder -= steps;
}

bool Object2D::HitTestPixels(std::int16_t x, std::int16_t y, bool alphaTest, bool requireVisible) {
    if (requireVisible && !IsVisible()) return false;
    if (!tiles || tiles->count() == 0) return false;
    const int left = int(position.x), top = int(position.y);
    int right = int(position.x + float(imageWidth)), bottom = int(position.y + float(imageHeight));
    const bool oneTile = tiles->count() == 1;
    // Scale counts only for one-tile pictures. At left 100, width 64 and scale 1.5 the right edge
    // is 196, and x = 196 already misses.
    if (oneTile && (scale.x != 1.0f || scale.y != 1.0f)) {
        right = int(float(left) + float(imageWidth) * scale.x);
        bottom = int(float(top) + float(imageHeight) * scale.y);
    }
    if (x < left || x >= right || y < top || y >= bottom) return false;
    if (!useAlpha || scrollDirection != kScrollNone || !alphaTest) return true;
    // Without a mask to look at, a point inside the rectangle is a hit.
    if (imageFormat != PictureFormat::Argb32 || !oneTile || !tiles->HasInkMask()) return true;

    Vec2 point{float(x), float(y)};
    // The point is turned back around the centre in view coordinates first, so that the steps
    // below can work in the picture's own unturned pixels. At scale 2, an offset of 50 then looks
    // up pixel 25.
    if (rotation.roll != 0.0f)
        point = TurnBack(point, {rotationCentre.x + position.x, rotationCentre.y + position.y},
                         rotation);
    float px = point.x - position.x, py = point.y - position.y;
    if (scale.x != 1.0f) px /= scale.x;
    if (scale.y != 1.0f) py /= scale.y;
    // Converting a non-finite float to int is undefined, so such a point counts as a miss.
    if (!std::isfinite(px) || !std::isfinite(py)) return false;
    return tiles->InkAt(int(px), int(py));
}

void Object2D::ReleaseDeviceObjects() {
    // Keeps an earlier true, so a second release before the restore does not lose the reload.
    reloadAfterReset_ = reloadAfterReset_ || tiles != nullptr || picture_ != nullptr;
    ReleaseImage();
}

void Object2D::RestoreDeviceObjects() {
    if (!reloadAfterReset_) return;
    reloadAfterReset_ = false;
    LoadImage(name.view());
}

void Object2D::CopyFrom(const SceneObject& other) {
    SceneObject::CopyFrom(other);
    const auto* picture = dynamic_cast<const Object2D*>(&other);
    if (!picture) return;
    scrollDirection = picture->scrollDirection;
    scrollSpeed = picture->scrollSpeed;
    scalingFilter = picture->scalingFilter;
    // Scrolling starts from this object's own position, not from how far the source has scrolled.
    // The source's tiles are not taken over; SetName or LoadImage has to supply them.
    scrollPosition = position;
}

bool Object2D::VisitSpriteChunk(RecordVisitor& v) {
    // Save and Load share this walk, so the order of the fields is the order in the record. False
    // means the chunk is absent and the fields keep their values.
    if (!v.BeginChunk(kChunkSprite)) return false;
    v.Field("scrollDirection", scrollDirection);
    v.Field("scrollSpeed", scrollSpeed);
    v.Field("scalingFilter", scalingFilter);
    v.Field("reservedSprite", reservedSprite);
    v.Field("rotation.yaw", rotation.yaw);
    v.Field("rotation.pitch", rotation.pitch);
    v.Field("rotation.roll", rotation.roll);
    v.EndBlock();
    return true;
}

void Object2D::Save(RecordVisitor& out) {
    SceneObject::Save(out);
    VisitSpriteChunk(out);
}

void Object2D::Load(RecordVisitor& in) {
    SceneObject::Load(in);
    if (VisitSpriteChunk(in)) scrollPosition = position;
}
