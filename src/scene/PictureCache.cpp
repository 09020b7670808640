#include "scene/PictureCache.h"

#include <span>
#include <unordered_map>

#include "files/NoCase.h"
#include "platform/ImageDecode.h"
#include "platform/Singletons.h"
#include "platform/Trace.h"
#include "scene/PictureFile.h"

namespace {

struct PictureKey {
    WString path;  // ASCII-folded
    std::uint32_t tint = 0;
    const RenderDevice* device = nullptr;
    int maxTextureWidth = 0, maxTextureHeight = 0;  // the tiles' size depends on them
    friend bool operator==(const PictureKey&, const PictureKey&) = default;
};

struct PictureKeyHash {
    std::size_t operator()(const PictureKey& key) const {
        const std::size_t h = std::hash<WString>()(key.path);
        return h ^ (std::hash<std::uint64_t>()(key.tint) * 31u) ^
               std::hash<const void*>()(key.device) ^ std::size_t(key.maxTextureWidth) << 7 ^
               std::size_t(key.maxTextureHeight) << 21;
    }
};

// A loaded picture remembers its key, so that it can leave the table when it goes.
struct CachedPicture {
    PictureKey key;
    TileSet tiles;
};

using PictureTable = std::unordered_map<PictureKey, std::weak_ptr<const TileSet>, PictureKeyHash>;

// Never destroyed: pictures held by objects that outlive the other statics still find it.
PictureTable& Table() {
    static auto* table = new PictureTable();
    return *table;
}

void Forget(const PictureKey& key) {
    PictureTable& table = Table();
    const auto it = table.find(key);
    // A picture loaded afresh under the same key (after a reset) stays.
    if (it != table.end() && it->second.expired()) table.erase(it);
}

std::uint32_t TintKey(Color tint) {
    return tint.ToArgb();
}

// Each channel times the tint's, as the renderer's colour and alpha modulation computes it.
void Tint(std::uint32_t* pixels, std::size_t count, Color tint) {
    if (tint == kUntinted) return;
    for (std::uint32_t& argb : std::span(pixels, count)) {
        const std::uint32_t a = (argb >> 24) * tint.a / 255,
                            r = ((argb >> 16) & 0xFF) * tint.r / 255,
                            g = ((argb >> 8) & 0xFF) * tint.g / 255,
                            b = (argb & 0xFF) * tint.b / 255;
        argb = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

}  // namespace

AcquiredPicture AcquirePicture(WStringView path, Color tint) {
    AcquiredPicture result;
    if (!g_renderDevice) {
        result.info = ReadImageHeader(ReadPictureFile(path).bytes(), path);
        return result;
    }
    PictureKey key{FoldedCopy(path), TintKey(tint), g_renderDevice,
                   g_renderDevice->MaxTextureWidth(), g_renderDevice->MaxTextureHeight()};
    PictureTable& table = Table();
    if (const auto it = table.find(key); it != table.end()) {
        if (SharedPicture shared = it->second.lock()) {
            result.info = shared->info();
            result.picture = std::move(shared);
            return result;
        }
    }

    // One read serves both the image information and the tiles.
    const FileBuffer bytes = ReadPictureFile(path);
    if (!bytes) {
        if (!path.empty()) Trace(u"Picture %s not found", path);
        return result;
    }
    result.info = ReadImageHeader(bytes.bytes(), path);
    DecodedPicture decoded;
    if (!DecodePicture(bytes.bytes(), path, decoded)) {
        Trace(u"Picture %s could not be decoded", path);
        return result;
    }
    const int width = decoded.info().width;
    // A file decoded as its rows are read meets damage past its header only here.
    const auto read = [&decoded, width, tint, path](int first, int count, std::uint32_t* argb) {
        if (!decoded.ReadRows(first, count, argb)) {
            Trace(u"Picture %s could not be decoded", path);
            return false;
        }
        Tint(argb, std::size_t(width) * std::size_t(count), tint);
        return true;
    };
    auto* made = new CachedPicture{key, {}};
    const int side = ChooseTileSize(width, decoded.info().height, g_renderDevice->MaxTextureWidth(),
                                    g_renderDevice->MaxTextureHeight());
    if (made->tiles.Build(*g_renderDevice, decoded.info(), read, side) == 0) {
        delete made;
        return result;
    }
    // The owner is the whole record; holders see its tiles.
    std::shared_ptr<CachedPicture> owner(made, [](CachedPicture* picture) {
        const PictureKey gone = std::move(picture->key);
        delete picture;
        Forget(gone);
    });
    result.picture = SharedPicture(owner, &owner->tiles);
    table[std::move(key)] = result.picture;
    return result;
}

int LoadedPictureCount() {
    int count = 0;
    for (const auto& [key, picture] : Table())
        if (!picture.expired()) ++count;
    return count;
}

std::size_t LoadedPictureBytes() {
    std::size_t bytes = 0;
    for (const auto& [key, held] : Table())
        if (const SharedPicture picture = held.lock())
            bytes += std::size_t(picture->info().width) * std::size_t(picture->info().height) * 4;
    return bytes;
}

void ForgetLoadedPictures() {
    Table().clear();
}
