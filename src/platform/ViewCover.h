#pragma once
// Whether a triangle list covers every pixel of the view: two triangles making one upright
// rectangle (split along either diagonal) that reaches past all four sides.
#include "platform/RenderDevice.h"

bool CoversWholeView(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                     int viewWidth, int viewHeight);
