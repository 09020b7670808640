#pragma once
// What the drag puzzles do with their pieces: find the piece under a press, raise it above the
// others, keep it centred on the pointer (held right of the sidebar) and place it by its centre.
#include <span>

#include "puzzles/PixelPoint.h"

class SceneObject;

// The index in `pieces` of the front-most visible object under the point (by its picture), or -1
// when that object is none of them.
int PieceUnderPoint(std::span<SceneObject* const> pieces, int x, int y);
// The piece's depth becomes one more than the largest of 0 and the pieces' depths (truncated).
void RaiseAbove(SceneObject& piece, std::span<SceneObject* const> pieces);
// The piece's centre (its position plus half its picture, truncated).
PixelPoint CentreOf(const SceneObject& piece);
void PlaceCentre(SceneObject& piece, PixelPoint centre);
// Centres the piece on the point, held within x 165 to 800 and y 0 to 600.
void CentreOnPointer(SceneObject& piece, int x, int y);
