#pragma once
// The entry of a player's name: box 1 asks for the first profile and cannot be dismissed; box 2
// adds a profile from the players box underneath and Escape dismisses it.
#include <memory>

#include "script/SlotFile.h"
#include "ui/Box.h"

class NameBox final : public Box {
public:
    static constexpr std::size_t kMaxNameLength = kSlotNameUnits - 1;
    static constexpr float kCaretBlinkSeconds = 0.33f;

    void open(int number, WStringView key) override;
    void update(float dt) override;
    void draw() override;
    void keyChar(char16_t character) override;
    void firstButton() override;
    void releaseDevice() override;
    void restoreDevice() override;

    WStringView name() const { return name_; }

private:
    void SetName(WStringView name);
    bool FitsTextRect(WStringView name) const;

    PlayerName name_;
    HitRect nameRect_;
    std::unique_ptr<Object2D> caret_;
    float caretTimer_ = 0;
    bool caretVisible_ = true;
};
