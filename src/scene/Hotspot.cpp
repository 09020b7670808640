/*
 * Handles an area that reacts to the pointer and loads no picture. Update compares the current hit
 * test with mouseIsOver, so that entering and leaving each act once: entering shows the target
 * object and starts the hover sound, and MouseOut undoes both. Click plays its own sound, and the
 * record methods store the settings in a chunk after the Object2D record.
 */
#include "scene/Hotspot.h"

#include "audio/SoundManager.h"
#include "platform/NameMatch.h"
#include "platform/Singletons.h"
#include "platform/ViewSize.h"
#include "render/GuiServices.h"
#include "scene/Scene.h"
#include "scene/SceneObjectFactory.h"

namespace {
const SceneKindRegistration<Hotspot> kRegistration(kTagHotspot);
constexpr int kEscapeKey = 27;
}  // namespace

Hotspot::Hotspot() {
    kind = kTagHotspot;
    position = {kViewCentreX, kViewCentreY, 5000.0f};  // in front of most pictures
    defaultCursor = 1;                                 // "Highlighted"
}

bool Hotspot::LoadImage(WStringView) {
    return false;
}

bool Hotspot::MatchesKey(int keyCode) const {
    if (EqualsNoCase(keyboardKey.view(), u"VK_RETURN")) return true;
    return keyCode == kEscapeKey && EqualsNoCase(keyboardKey.view(), u"VK_ESCAPE");
}

SceneObject* Hotspot::MouseOverTarget() const {
    if (mouseOverObject.empty() || !g_currentScene) return nullptr;
    return g_currentScene->FindByName(mouseOverObject, 1, 0);
}

void Hotspot::Update(float elapsed) {
    Object2D::Update(elapsed);
    // While input is blocked or a box is open, the hover state is frozen: a target already shown
    // is not hidden here until a later Update finds the pointer outside.
    if (g_guiServices && (!g_guiServices->IsInputAllowed() || g_guiServices->IsBoxOpen())) return;
    // An area without a click event counts as not hovered, so losing the event while the pointer
    // is inside also leads to MouseOut.
    const bool over = HitTest(static_cast<std::int16_t>(g_app.mouseX),
                              static_cast<std::int16_t>(g_app.mouseY), true) &&
                      HasClickEvent();
    if (over && !mouseIsOver) {
        mouseIsOver = true;
        if (SceneObject* target = MouseOverTarget()) target->Show();
        if (!mouseOverSound.empty() && g_soundManager)
            g_soundManager->PlaySound(mouseOverSound, mouseOverLoop, nullptr);
    } else if (!over && mouseIsOver) {
        MouseOut();
    }
}

void Hotspot::MouseOut() {
    mouseIsOver = false;
    if (SceneObject* target = MouseOverTarget()) target->Hide();
    if (!mouseOverSound.empty() && g_soundManager) g_soundManager->StopSound(mouseOverSound);
}

void Hotspot::Click() {
    if (!g_soundManager) return;
    // mouseIsOver stays as it is, so Update does not restart the hover sound until the pointer has
    // left and come back.
    if (!mouseOverSound.empty()) g_soundManager->StopSound(mouseOverSound);
    if (!clickSound.empty()) g_soundManager->PlaySound(clickSound, false, nullptr);
}

void Hotspot::CopyFrom(const SceneObject& other) {
    Object2D::CopyFrom(other);
    // Another kind of object gives null here, and then only the Object2D part is copied.
    if (const auto* hotspot = dynamic_cast<const Hotspot*>(&other)) {
        mouseOverObject = hotspot->mouseOverObject;
        mouseOverSound = hotspot->mouseOverSound;
        clickSound = hotspot->clickSound;
        mouseOverLoop = hotspot->mouseOverLoop;
    }
}

void Hotspot::Save(RecordVisitor& out) {
    Object2D::Save(out);
    VisitHotspotChunk(out);
}

void Hotspot::Load(RecordVisitor& in) {
    Object2D::Load(in);
    VisitHotspotChunk(in);
}

void Hotspot::VisitHotspotChunk(RecordVisitor& v) {
    if (!v.BeginChunk(kChunkHotspot)) return;
    v.Field("mouseOverObject", mouseOverObject);
    v.Field("mouseOverSound", mouseOverSound);
    v.Field("clickSound", clickSound);
    v.Field("mouseOverLoop", mouseOverLoop);
    v.Field("keyboardKey", keyboardKey);
    // Closes the block BeginChunk opened: the writer patches in the field count here, and the
    // reader forgets any stored fields it has not taken.
    v.EndBlock();
}
