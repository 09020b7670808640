#pragma once
// The pictures loaded now, one set of textures per picture file and tint, shared by every object
// that shows it: a scene of a thousand objects over fifty files holds fifty pictures. A picture
// goes with its last holder. After a device reset the loaded pictures are forgotten (their
// textures went with the device) and the restore pass loads them again.
#include <cstddef>
#include <memory>
#include <optional>

#include "platform/ImageHeader.h"
#include "platform/RenderDevice.h"
#include "platform/Text.h"
#include "scene/TileSet.h"

using SharedPicture = std::shared_ptr<const TileSet>;

// The colour a picture's pixels are multiplied by before they are uploaded (its alpha
// multiplies theirs: a picture always shown at one partial opacity).
inline constexpr Color kUntinted{255, 255, 255, 255};

struct AcquiredPicture {
    SharedPicture picture;          // none when the file cannot be read or decoded
    std::optional<ImageInfo> info;  // the file's information, also when only its header reads
};

// The picture of the file at the content path on the graphics device, its pixels multiplied by
// `tint` (kUntinted: as the file holds them): the one already loaded when an object shows it,
// else read, decoded and uploaded now. Paths are matched without regard to ASCII case.
AcquiredPicture AcquirePicture(WStringView path, Color tint = kUntinted);

// How many pictures are loaded now, and their pixels' bytes (32 bits each).
int LoadedPictureCount();
std::size_t LoadedPictureBytes();

// The next acquire of any picture loads it afresh; holders keep theirs until they let go.
void ForgetLoadedPictures();
