#pragma once
// An invisible click area: its hit rectangle or polygon runs its event script like any object's.
// While the pointer is over it, it can show another scene object and play a sound; a click can
// play a sound of its own; and a key (Return or Escape) can trigger it.
#include "scene/Object2D.h"

class Hotspot : public Object2D {
public:
    Hotspot();

    // The picture update, then the mouse-over step.
    void Update(float elapsed) override;
    // Ends the mouse-over sound and plays the click sound.
    void Click() override;
    void CopyFrom(const SceneObject& other) override;
    // The picture's record, then the 'HOTS' chunk.
    void Save(RecordVisitor& out) override;
    void Load(RecordVisitor& in) override;
    // A hotspot has no picture: nothing loads and nothing draws.
    bool LoadImage(WStringView path) override;

    // The pointer left, or a box opened: the mouse-over object hides and its sound stops.
    void MouseOut();
    // Whether a pressed key triggers the hotspot: "VK_RETURN" is triggered by every key that
    // reaches the scene, "VK_ESCAPE" by Escape (27).
    bool MatchesKey(int keyCode) const;

    FixedWString<256> mouseOverObject;  // name of the scene object shown while over
    FixedWString<256> mouseOverSound;
    FixedWString<256> clickSound;
    FixedWString<32> keyboardKey;  // "VK_RETURN", "VK_ESCAPE" or empty
    bool mouseOverLoop = false;
    bool mouseIsOver = false;  // run-time

private:
    void VisitHotspotChunk(RecordVisitor& v);
    SceneObject* MouseOverTarget() const;
};
