// The desktop's user-dirs.dirs reader: any bytes name an absolute folder or none, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/PicturesFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto folder = PicturesFolderFromUserDirs(
        std::string_view(reinterpret_cast<const char*>(data), size), "/home/player");
    if (folder && !folder->is_absolute()) __builtin_trap();
    return 0;
}
