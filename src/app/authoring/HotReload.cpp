/*
 * Turns a request, from a caller or from the archive watch, into one reload inside Update. Watch
 * compares sorted stamps of the archive files and sets the same flag as Request. Update keeps that
 * flag until the event queue is idle, and Reload leaves its result in the status line.
 */
#include "app/authoring/HotReload.h"

#include <algorithm>
#include <system_error>

#include "files/ArchiveManager.h"
#include "platform/Singletons.h"
#include "platform/Trace.h"
#include "render/GuiServices.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "script/EventQueue.h"

namespace fs = std::filesystem;

HotReload::HotReload(fs::path dataFolder, bool watch)
    : dataFolder_(std::move(dataFolder)), watch_(watch) {
    if (watch_) loaded_ = StampArchives(dataFolder_);
}

std::vector<HotReload::ArchiveStamp> HotReload::StampArchives(const fs::path& dataFolder) {
    std::vector<ArchiveStamp> stamps;
    std::error_code error;
    // A missing folder or a failed step ends the loop through the error code, without an
    // exception, and the list is just shorter.
    for (fs::directory_iterator it(dataFolder / "data", error), end; !error && it != end;
         it.increment(error)) {
        const fs::path& file = it->path();
        if (file.extension() != ".dat") continue;
        std::error_code fileError;
        ArchiveStamp stamp;
        stamp.name = file.filename().string();
        stamp.modified = fs::last_write_time(file, fileError).time_since_epoch().count();
        stamp.size = fs::file_size(file, fileError);
        stamps.push_back(std::move(stamp));
    }
    // Directory order is unspecified, and the lists are compared element by element.
    std::sort(stamps.begin(), stamps.end(),
              [](const ArchiveStamp& a, const ArchiveStamp& b) { return a.name < b.name; });
    return stamps;
}

void HotReload::Request() {
    requested_ = true;
}

void HotReload::Watch(float dt) {
    sinceLook_ += dt;
    if (sinceLook_ < kWatchSeconds) return;
    sinceLook_ = 0;
    std::vector<ArchiveStamp> now = StampArchives(dataFolder_);
    if (now == loaded_) {
        seen_.clear();
        return;
    }
    // A build may still be writing: the archives must look the same twice in a row.
    if (now == seen_) {
        // The first look that differs fills seen_, the next equal one gets here. The baseline
        // moves before the reload runs, so a waiting reload is not requested again.
        loaded_ = std::move(now);
        seen_.clear();
        Request();
    } else {
        seen_ = std::move(now);
    }
}

void HotReload::Update(float dt) {
    if (watch_) Watch(dt);
    if (!requested_) return;
    if (g_eventQueue && g_eventQueue->isBusy()) {
        // The request stays set and is tried again next frame; further requests meanwhile merge
        // into it.
        status_ = "reload waits for the running script";
        return;
    }
    requested_ = false;
    Reload();
}

void HotReload::Reload() {
    if (g_archiveManager) g_archiveManager->CloseArchives();
    if (g_guiServices) g_guiServices->interfaceTexts.LoadInterfaceTexts();
    const bool reloaded = g_sceneManager && g_sceneManager->ReloadCurrentScene();
    ++reloads_;
    const std::string scene = g_currentScene ? Utf16ToUtf8(g_currentScene->name) : "";
    status_ = reloaded ? "reloaded " + scene + " and the texts (" + std::to_string(reloads_) + ")"
                       : "reloaded the texts; no scene file to reload";
    Trace(u"Hot reload: %s", Utf8ToUtf16(status_));
}
