/*
 * Describes the open boxes, the pause panel and the current player as JSON, reading the global
 * manager and application state without changing them. A missing manager or box becomes null, so
 * the keys stay present in either case.
 */
#include "ui/BoxStateJson.h"

#include "platform/Singletons.h"
#include "platform/UserFolders.h"
#include "ui/Box.h"
#include "ui/BoxManager.h"

namespace {

nlohmann::json BoxJson(const Box* box) {
    if (!box) return nullptr;
    // Made an array explicitly, so a box without buttons gives an empty list instead of null.
    nlohmann::json buttons = nlohmann::json::array();
    for (int i = 0; i < box->buttonCount && i < Box::kMaxButtons; ++i) {
        const HitRect& r = box->buttonRects[i];
        // The rectangle is written as left, top, right, bottom in view pixels, not as a width and
        // height.
        buttons.push_back(
            {{"rect", {r.left, r.top, r.right, r.bottom}}, {"disabled", box->buttonDisabled[i]}});
    }
    return {{"number", box->boxNumber},
            {"key", Utf16ToUtf8(box->key)},
            {"opacity", box->opacity},
            {"buttons", buttons}};
}

nlohmann::json BoxesJson() {
    if (!g_boxManager) return nullptr;
    return {{"active", g_boxManager->isActive()},
            {"current", BoxJson(g_boxManager->current())},
            {"suspended", BoxJson(g_boxManager->suspended())},
            {"pause",
             {{"state", g_boxManager->pauseState()}, {"opacity", g_boxManager->pauseOpacity()}}}};
}

}  // namespace

nlohmann::json BoxStateJson() {
    return {{"boxes", BoxesJson()},
            {"player",
             {{"slot", g_app.currentSlot},
              {"name", Utf16ToUtf8(g_app.playerName)},
              {"folder", ProfileFolder(g_app.windowTitle).string()}}}};
}
