/*
 * Routes clicks and keys to the scene, its objects, the screen and the event queue, and draws the
 * cursor and fade. Update leaves the object under the pointer in hover_, which HoverCursorKind
 * reads when Draw picks the cursor; OnLeftDown looks it up again for its own position. Presses are
 * dropped while input is refused, whereas releases and keys still go through. The scene, screen,
 * queue and device are process-wide pointers that may be null, so they are tested before use.
 */
#include "app/Gui.h"

#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "platform/Trace.h"
#include "platform/WindowMessage.h"
#include "scene/Object2D.h"
#include "scene/Scene.h"
#include "scene/Screen.h"
#include "script/EventQueue.h"

namespace {

// A cursor picture is a scene picture that code shows.
class ObjectCursorPicture final : public CursorPicture {
public:
    explicit ObjectCursorPicture(WStringView path) {
        picture_.SetName(path);
        picture_.enabled = true;
        picture_.shown = true;
        picture_.useAlpha = true;
    }
    void DrawAt(int x, int y, std::int16_t opacity) override {
        picture_.DrawAt(static_cast<float>(x), static_cast<float>(y), 0.0f, opacity);
    }
    void ReleaseDeviceObjects() override { picture_.ReleaseDeviceObjects(); }
    void RestoreDeviceObjects() override { picture_.RestoreDeviceObjects(); }

private:
    Object2D picture_;
};

// The object's click script: the first event entry whose condition holds, else its default.
FixedWString<512> ClickScript(const SceneObject& object) {
    FixedWString<512> script;
    object.GetEvent(script, false);
    return script;
}

}  // namespace

Gui::Gui() {
    services_.interfaceTexts.LoadInterfaceTexts();
    if (g_renderDevice) services_.text.LoadGameFonts(*g_renderDevice);
    services_.cursor.SetPictures(std::make_unique<ObjectCursorPicture>(u"interface\\cursor01.tga"),
                                 std::make_unique<ObjectCursorPicture>(u"interface\\cursor02.tga"));
}

Gui::~Gui() = default;

void Gui::OnLeftDown(int x, int y) {
    if (!IsInputAllowed()) return;  // the click is lost, not kept for later
    // A press can arrive between two updates, when the object found for the last frame may no
    // longer be the one under the pointer.
    hover_ = g_currentScene ? g_currentScene->ObjectAt(static_cast<std::int16_t>(x),
                                                       static_cast<std::int16_t>(y), 0, false)
                            : nullptr;
    bool handled = false;
    if (hover_) {
        const FixedWString<512> script = ClickScript(*hover_);
        if (!script.empty()) {
            // Among objects with a script, only a hotspot also gets its own Click, and it comes
            // before the script is queued.
            if (hover_->kind == kTagHotspot) hover_->Click();
            if (g_eventQueue) {
                // Clearing first makes this click's script replace whatever was still queued
                // instead of waiting behind it.
                g_eventQueue->clearQueue();
                g_eventQueue->enqueueScript(script, hover_);
            }
            Trace(u"add %s", script);
            // The screen never sees this press, but the player did press: the idle tutorials
            // wait for one who does nothing.
            if (g_currentScreen) g_currentScreen->idleTime = 0;
            handled = true;
        } else {
            // The press stays unhandled here, so an object without a script gets its Click and the
            // screen then gets the same press.
            hover_->Click();
        }
    }
    if (!handled && g_currentScreen) g_currentScreen->OnLeftDown(x, y);
}

// Has no input test, so a screen that took a press still hears the release when a fade or script
// has started in between.
void Gui::OnLeftUp(int x, int y) {
    if (g_currentScreen) g_currentScreen->OnLeftUp(x, y);
}

void Gui::OnRightDown(int x, int y) {
    if (IsInputAllowed() && g_currentScreen) g_currentScreen->OnRightDown(x, y);
}

bool Gui::EscapeOpensMenu() const {
    if (!IsInputAllowed() || !g_currentScene) return false;
    if (g_eventQueue && g_eventQueue->isRunningUnlocked()) return false;  // a script is running
    const WStringView scene = g_currentScene->name;
    return !ContainsNoCase(scene, u"mainmenu") && !ContainsNoCase(scene, u"splash");
}

void Gui::OnKey(int key) {
    if (g_currentScene && g_currentScene->OnKey(key)) return;
    if (g_currentScreen) g_currentScreen->OnKey(key);
    // Tested after the screen has had the key, so a fade or script that the screen starts in
    // response keeps the menu shut.
    if (key == vk::kEscape && EscapeOpensMenu() && openInGameMenu_) openInGameMenu_();
}

void Gui::Update(float dt) {
    services_.cursor.UpdateBlink(dt);
    services_.cursor.MoveTo(g_app.mouseX, g_app.mouseY);
    if (services_.fade.Active()) services_.fade.UpdateFade(dt);
    // Comes after the fade step, so the frame in which a fade ends can already find an object.
    // Coordinates lose their fraction: 412.8 looks up pixel 412.
    hover_ = (g_currentScene && IsInputAllowed())
                 ? g_currentScene->ObjectAt(
                       static_cast<std::int16_t>(static_cast<int>(g_app.mouseX)),
                       static_cast<std::int16_t>(static_cast<int>(g_app.mouseY)), 0, false)
                 : nullptr;
}

std::int16_t Gui::HoverCursorKind() const {
    // Input is tested again because it may have become refused since Update set hover_.
    if (!hover_ || !IsInputAllowed() || !hover_->HasClickEvent()) return 0;
    return hover_->GetCursor();
}

void Gui::Draw() {
    const std::int16_t mode = g_currentScreen ? g_currentScreen->CursorMode() : 0;
    services_.cursor.DrawCursor(HoverCursorKind(), mode);
    if (g_renderDevice) services_.fade.Draw(*g_renderDevice);
}

void Gui::ReleaseDeviceObjects() {
    services_.text.ReleaseDeviceObjects();
    services_.cursor.ReleaseDeviceObjects();
}

void Gui::RestoreDeviceObjects() {
    services_.text.RestoreDeviceObjects();
    services_.cursor.RestoreDeviceObjects();
}
