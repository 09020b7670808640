/*
 * Picks a free file name in the pictures folder from the local time, then has the device's view
 * written there. Success and failure both leave a trace line, and the caller gets the path only on
 * success.
 */
#include "app/PlayerScreenshot.h"

#include <string>
#include <system_error>

#include "app/Automation.h"
#include "platform/PicturesFolder.h"
#include "platform/Text.h"
#include "platform/Trace.h"

namespace fs = std::filesystem;

fs::path PlayerScreenshotFile(const fs::path& folder, std::time_t when) {
    // This plain name stays in use when the time has no local form.
    char stamp[32] = "keldmoor";
    if (const std::tm* local = std::localtime(&when))
        std::strftime(stamp, sizeof stamp, "keldmoor-%Y%m%d-%H%M%S", local);
    fs::path file = folder / (std::string(stamp) + ".png");
    std::error_code error;
    // An error from exists counts as "not there", which ends the search.
    for (int copy = 2; fs::exists(file, error); ++copy)
        file = folder / (std::string(stamp) + "-" + std::to_string(copy) + ".png");
    return file;
}

std::optional<fs::path> SavePlayerScreenshotOf(RenderDevice& device) {
    const fs::path folder = PicturesFolder();
    std::error_code error;
    // The error is not read here: without a folder the write below fails and reports it.
    fs::create_directories(folder, error);
    const fs::path file = PlayerScreenshotFile(folder, std::time(nullptr));
    if (!WriteScreenshot(device, file)) {
        Trace(u"Could not save the screenshot %s", Utf8ToUtf16(file.string()));
        return std::nullopt;
    }
    Trace(u"Screenshot saved as %s", Utf8ToUtf16(file.string()));
    return file;
}
