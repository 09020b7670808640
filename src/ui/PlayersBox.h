#pragma once
// The list of player profiles (box 3): up to five, one a row; a click on a row continues that
// player, new asks for a name (box 2), delete asks for confirmation (box 4) and moves the
// profiles of higher slots down.
#include <array>
#include <memory>

#include "script/SlotFile.h"
#include "ui/Box.h"

class PlayersBox final : public Box {
public:
    static constexpr int kMaxPlayers = 5;
    enum Button { kNew, kDelete, kDone };

    void open(int number, WStringView key) override;
    void draw() override;
    void mouseDown(int x, int y) override;
    void keyChar(char16_t character) override;
    void releaseDevice() override;
    void restoreDevice() override;

    // From the name box: continues the listed player of that name, else adds a fresh profile in
    // the next slot.
    void addPlayer(WStringView name);
    // From the confirmation: the current player's profile goes and the higher slots move down.
    void deleteCurrentPlayer();

    int playerCount() const { return count_; }
    WStringView playerName(int row) const { return names_[row]; }
    const HitRect& rowRect(int row) const { return rows_[row]; }

private:
    void UpdateButtons();
    // Saves the playing profile, then makes the slot current and loads it.
    void SwitchTo(int slot, bool saveFirst);

    std::array<PlayerName, kMaxPlayers> names_;
    std::int16_t count_ = 0;
    std::array<HitRect, kMaxPlayers> rows_{};
    std::unique_ptr<Object2D> glow_;
};
