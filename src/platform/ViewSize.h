#pragma once
// The game's view: every picture, point and rectangle of the game is in its pixels, whatever the
// size of the window that shows it. Scene objects and particles place themselves relative to its
// centre.
constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;
constexpr int kViewCentreX = kViewWidth / 2;
constexpr int kViewCentreY = kViewHeight / 2;
