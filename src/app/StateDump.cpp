#include "app/StateDump.h"

#include "app/GuiStateJson.h"
#include "audio/SoundStateJson.h"
#include "platform/AtomicFile.h"
#include "platform/Singletons.h"
#include "render/GlyphPages.h"
#include "scene/PictureCache.h"
#include "scene/SceneStateJson.h"
#include "screens/ScreenStateJson.h"
#include "script/ScriptStateJson.h"
#include "ui/BoxStateJson.h"
#include "ui/SidebarStateJson.h"

nlohmann::json AppStateJson(int framesRun) {
    return {
        {"frames", framesRun},
        {"title", Utf16ToUtf8(g_app.windowTitle)},
        {"fullscreen", g_app.fullscreen},
        {"active", g_app.active},
        {"settings",
         {{"music", g_app.musicVolume},
          {"sound", g_app.soundVolume},
          {"fullscreen", g_app.fullscreen ? 1 : 0},
          {"slot", g_app.currentSlot}}},
    };
}

nlohmann::json BuildStateDump(int framesRun) {
    nlohmann::json dump;
    dump["app"] = AppStateJson(framesRun);
    // One line per subsystem: dump["<section>"] = <Subsystem>StateJson();
    dump.update(ScriptStateJson());   // "tags", "states", "queue"
    dump.update(SoundStateJson());    // "sounds"
    dump.update(SceneStateJson());    // "scene", "objects"
    dump.update(GuiStateJson());      // "gui": fade, hover object, input allowed
    dump.update(SidebarStateJson());  // "sidebar": panel, items, documents, hand, hints, gems
    dump.update(BoxStateJson());  // "boxes": open, suspended, pause; "player": slot, name, folder
    dump.update(ScreenStateJson());  // "screen": type, kind, clock, idle time, the level or map
    dump["memory"] = {{"glyphPageBytes", GlyphPageBytes()}, {"pictureBytes", LoadedPictureBytes()}};
    return dump;
}

bool WriteStateDump(const std::filesystem::path& file, int framesRun) {
    return WriteFileAtomically(file, BuildStateDump(framesRun).dump(2) + "\n");
}
